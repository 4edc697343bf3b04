// A teacher's marks on pairs: "confirmed", "not copying" or "reviewed", with
// a short note. A mark belongs to the two documents' texts, not to their
// names or to a run, so that running the same class again (or a class that
// holds the same two documents) finds it, and a document that changed is a
// new document with no mark. The marks live in one file in the user's data
// folder ($XDG_DATA_HOME/vorbel/marks.csv), a CSV file a teacher may also
// open, replaced as a whole on each save so that it is never half written.
// Nothing is ever marked but by the teacher.
#ifndef VORBEL_RUN_REVIEWMARKS_H_
#define VORBEL_RUN_REVIEWMARKS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DocumentList.h"

namespace vorbel {

enum class Verdict { kConfirmed, kNotCopying, kReviewed };

// "confirmed", "not copying", "reviewed".
const char* VerdictName(Verdict verdict);
std::optional<Verdict> VerdictFromName(std::string_view name);

struct ReviewMark {
  std::string document1;  // the pair's documents' keys (DocumentKey), the smaller first
  std::string document2;
  Verdict verdict = Verdict::kReviewed;
  std::string note;       // the teacher's words; may be empty
  std::string name1;      // the documents' names when marked, for a reader of the file
  std::string name2;
  std::string marked;     // when, as UTC "2026-12-18T09:30:00Z"
};

// The key of document d's text: the SHA-256 of the text it was compared by
// (its converted text), "" when that can no longer be read.
std::string DocumentKey(const DocumentList& list, int d);
// DocumentKey of every document of list, in order.
std::vector<std::string> DocumentKeys(const DocumentList& list);

// What a mark says in a table's cell: "confirmed", or "confirmed: note".
std::string DescribeMark(const ReviewMark& mark);

class ReviewMarks {
 public:
  // $XDG_DATA_HOME/vorbel/marks.csv, or ~/.local/share/vorbel/marks.csv.
  static std::string DefaultPath();

  // The marks in path. A missing file is no marks. Rows that cannot be read
  // are left out; the file is then kept beside as "marks.csv.damaged" before
  // the next save replaces it, so that nothing the teacher wrote is lost, and
  // *warning says so. False, with *error set, when the file is there but
  // cannot be read at all.
  bool Load(const std::string& path, std::string* error, std::string* warning = nullptr);

  // The mark of the pair of documents with keys a and b (either order).
  const ReviewMark* Find(const std::string& a, const std::string& b) const;
  // Marks a pair, replacing its mark; mark.marked is set to now when empty.
  void Set(ReviewMark mark);
  // Takes a pair's mark away.
  void Clear(const std::string& a, const std::string& b);
  const std::vector<ReviewMark>& All() const { return _marks; }

  // Writes every mark to the path last loaded (its folder made for the user
  // alone), replacing the file as a whole. False, with *error set, when it
  // cannot be written; the file is then as it was.
  bool Save(std::string* error);

  // The marks of the pairs of list, each with its two documents' indexes
  // (first < second), in pair order.
  struct MarkedPair {
    int document1;
    int document2;
    const ReviewMark* mark;
  };
  std::vector<MarkedPair> MarksOf(const DocumentList& list) const;
  // The same with the documents' keys (DocumentKeys) known.
  std::vector<MarkedPair> MarksOf(const DocumentList& list, const std::vector<std::string>& keys) const;

 private:
  std::string _path;
  bool _damaged = false;  // the file loaded had rows that could not be read
  std::vector<ReviewMark> _marks;
};

}  // namespace vorbel

#endif  // VORBEL_RUN_REVIEWMARKS_H_
