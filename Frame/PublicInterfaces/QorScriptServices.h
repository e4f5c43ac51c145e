#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

// The frame's script services (docs/script-services.md). The current script container is a folder of macro
// files (name.macro); each file is one program, named by the file name without ".macro". Every object is
// handed out with one reference that the caller releases.

QOR_DEFINE_IID(QorIScriptProgram);
QOR_DEFINE_IID(QorIScriptContainer);
QOR_DEFINE_IID(QorIScriptServices);

// A program of a script container.
class QOR_FRAME_API QorIScriptProgram : public QorBaseUnknown {
 public:
  // The object the program is made of (for a macro, its file).
  virtual HRESULT GetUnderlyingObject(QorBaseUnknown*& object) = 0;
};

// A set of programs kept together, with a path that names it. Its programs are those it held when it was
// obtained, in the order of their names; indexes run from 0.
class QOR_FRAME_API QorIScriptContainer : public QorBaseUnknown {
 public:
  virtual HRESULT GetPath(QorUnicodeString& path) = 0;
  // E_FAIL, with count 0, when the programs cannot be read.
  virtual HRESULT GetNbPrograms(int& count) = 0;
  // E_INVALIDARG for an index out of range; name is then left alone.
  virtual HRESULT GetProgramName(int index, QorUnicodeString& name) = 0;
  virtual HRESULT GetProgram(int index, QorIScriptProgram*& program) = 0;
};

class QOR_FRAME_API QorIScriptServices : public QorBaseUnknown {
 public:
  // The current script container; S_FALSE with null when none is set, E_INVALIDARG (reported) when its
  // folder cannot name one.
  virtual HRESULT GetCurrentContainer(QorIScriptContainer*& container) = 0;
  // The text by which a script refers to object (the underlying object of a program): the macro file's
  // path. E_INVALIDARG for an object that is not a program's.
  virtual HRESULT GetReferenceText(QorBaseUnknown* object, QorUnicodeString& reference) = 0;
};

// The script services; E_OUTOFMEMORY with null when they cannot be made.
QOR_FRAME_API HRESULT GetScriptServices(QorIScriptServices*& services);

// The folder of the current script container: what the frame was told (a command-line option, a test),
// else the environment variable QOR_MACRO_DIR, else none (empty).
QOR_FRAME_API QorString QorGetScriptContainerDirectory();
// Tells the frame the folder; empty forgets it.
QOR_FRAME_API void QorSetScriptContainerDirectory(const QorString& directory);
