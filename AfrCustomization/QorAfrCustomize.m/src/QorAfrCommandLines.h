#pragma once

#include <memory>
#include <vector>

#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCommandHeader;

// The lines of the Customize dialog's command list, made from the entries gathered for one category
// (docs/customize-dialog.md, "The Commands page"). An entry is an identifier and the position, in the frame's
// list of every header, of the header it stands for; the two parallel lists hold one entry each per index.
//
// Build keeps one entry per identifier (a keepable header wins), keeps one line per command signature and
// per shared title (a represented or keepable header wins), then sorts by title. Frames hold tens of
// thousands of headers and every category change rebuilds the list, so each step is one pass with hash sets
// and the whole costs one sort.
//
// A gathering walk that has each header at hand adds its entries one by one (Add), so that what the rules
// read of a header is read while the walk has it in the caches, then Finish keeps the lines. An object keeps
// its memory from one rebuild to the next.
class QOR_MODULE_API QorAfrCommandLines {
 public:
  struct Rules {
    // Headers without title are left out (test runs, and frames whose record asks for it).
    bool dropUntitled = false;
    // Each header left out for that is first printed to standard output.
    bool printUntitled = false;
  };

  QorAfrCommandLines();
  ~QorAfrCommandLines();
  QorAfrCommandLines(const QorAfrCommandLines&) = delete;
  QorAfrCommandLines& operator=(const QorAfrCommandLines&) = delete;

  // Forgets the entries added before.
  void Start(const Rules& rules);
  // The next entry: id is the identifier at its index in the lists Finish is given, header the header it
  // stands for (HeaderOf its identifier and position), read now.
  void Add(const QorString& id, QorCommandHeader* header);
  // Leaves the lines in the lists, which hold the entries added, in their order; entries past the shorter
  // list are left out. titles, when given, receives the title of each line's header (an empty text when it
  // went), without the headers being read again; they stay valid while the headers do.
  void Finish(QorListValQorString& ids, QorRawCollint& positions,
              std::vector<const QorUnicodeString*>* titles = nullptr);

  // The lines of the entries of the lists, in one call.
  static void Build(QorListValQorString& ids, QorRawCollint& positions, const Rules& rules);

  // The header an entry stands for: the one at its position (a macro's identifier may lead to a header of
  // another identifier); when that one went, the header of the identifier.
  static QorCommandHeader* HeaderOf(const QorString& id, int position);
  // Large frames do not hold their headers in the caches, and a rebuild reads them in the order of the
  // list: a loop at entry k asks for the fields of the header of entry k + 2 * Lookahead and for the texts
  // of the header of entry k + Lookahead, whose fields have come in meanwhile. Positions past the list, or
  // 0, ask for nothing.
  static constexpr int Lookahead = 8;
  // What the pass reads: the walk of the header list (visibility, category, identifier), the signatures and
  // title (Add), or both (a walk that adds every header it meets).
  enum class Reads { Walk, Signatures, Both };
  static void Prefetch(int fieldsPosition, int textsPosition, Reads reads);
  // The same over a list of positions, at its 1-based index k.
  static void Prefetch(const QorRawCollint& positions, int k, Reads reads);
  // An accelerator that names keys: neither empty nor taken away ("QorAfrNull").
  static bool HasRealAccelerator(const QorCommandHeader& header);
  // Shown by a button or a menu entry somewhere.
  static bool IsRepresented(const QorCommandHeader& header);
  // Worth keeping among duplicates: a real accelerator, or represented.
  static bool IsKeepable(const QorCommandHeader& header);
  // The two signatures that tell commands apart: what the command starts with its title, and its dialog
  // long help with its title.
  static QorUnicodeString FirstKey(const QorCommandHeader& header);
  static QorUnicodeString SecondKey(const QorCommandHeader& header);
  // The line a header left out for its empty title prints.
  static void PrintUntitled(const QorCommandHeader& header);

 private:
  struct Records;
  std::unique_ptr<Records> _records;
  Rules _rules;
};
