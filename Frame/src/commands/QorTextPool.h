#pragma once

#include "QorString.h"
#include "QorUnicodeString.h"

// Texts that many objects of the command model share (a library, a class, a category, a representation
// type) are kept once per process: the pool answers the address of its copy, which stays valid for the life
// of the process. The pool is never emptied, so it is only for texts of which there are few.
const QorString* QorInternText(const QorString& text);
const QorUnicodeString* QorInternText(const QorUnicodeString& text);
