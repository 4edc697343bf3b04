/*
 * Keeps marks on pairs of documents in memory and carries them to and from a CSV file. Load parses
 * the file and hands each row it accepts to Set, which holds one mark for a pair, smaller key
 * first; Find, Clear and MarksOf rely on that order. Changes reach the disk only through Save,
 * which writes to the path Load was given, so Load must come first. Pointers from Find and MarksOf
 * lead into the vector of marks and must not be used after the next Load, Set or Clear.
 */
#include "run/ReviewMarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "engine/FileText.h"
#include "extract/Digest.h"
#include "extract/UserFolders.h"
#include "run/Csv.h"

namespace vorbel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "document1,document2,mark,note,name1,name2,marked";
// Must equal the number of columns in kHeader and in the rows Save writes; Load counts a row of
// any other length as unread.
constexpr size_t kFields = 7;

// A cell as written: a value a spreadsheet would take for a formula (names
// are the students' own) starts with a quote, as does one that starts with a
// quote already, so that reading drops exactly one; then CSV quoting.
std::string Cell(const std::string& value) {
  std::string cell = value;
  if (StartsLikeFormula(cell) || (!cell.empty() && cell.front() == '\'')) cell.insert(0, 1, '\'');
  return CsvField(cell);
}

// Undoes the guard Cell adds: a note 'hi is written as ''hi and read back as 'hi.
std::string Unguarded(std::string cell) {
  if (!cell.empty() && cell.front() == '\'') cell.erase(0, 1);
  return cell;
}

// The rows of CSV text: fields split at commas outside quotes, "" inside
// quotes a quote, line breaks inside quotes kept. False for a row whose
// quotes do not close.
std::vector<std::pair<std::vector<std::string>, bool>> CsvRows(const std::string& text) {
  std::vector<std::pair<std::vector<std::string>, bool>> rows;
  std::vector<std::string> fields;
  std::string field;
  // any tells whether the current row has begun, so text that ends in a line break yields no extra
  // empty row after it.
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    any = true;
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line break; taken as two, it would add a blank row after each line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      fields.push_back(std::move(field));
      field.clear();
      rows.emplace_back(std::move(fields), true);
      fields.clear();
      any = false;
    } else {
      field += c;
    }
  }
  if (any) {
    fields.push_back(std::move(field));
    // Only the last row can be false: an open quote takes in commas and line breaks up to the end
    // of the text, so all the lines after it become part of this one row.
    rows.emplace_back(std::move(fields), !quoted);
  }
  return rows;
}

// Capitals are refused because keys are compared as plain strings, so the same digest in another
// case would never match.
bool IsKey(const std::string& key) {
  return key.size() == 64 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// write may take fewer bytes than asked, so the loop goes on from done: if 4096 of 10000 bytes are
// taken, the next call offers the other 5904. A signal before any byte is written only repeats the
// call.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// These words are also what the file stores, so changing one makes Load count the rows already
// saved with it as unread.
const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kConfirmed: return "confirmed";
    case Verdict::kNotCopying: return "not copying";
    case Verdict::kReviewed: break;
  }
  return "reviewed";
}

// Compares with VerdictName's own words, so the two cannot drift apart. The match is exact:
// "Confirmed" gives nullopt.
std::optional<Verdict> VerdictFromName(std::string_view name) {
  for (Verdict v : {Verdict::kConfirmed, Verdict::kNotCopying, Verdict::kReviewed}) {
    if (name == VerdictName(v)) return v;
  }
  return std::nullopt;
}

// The file is read afresh on each call, so the converted text must still be on disk. An empty text
// that can be read still goes to DigestOf; only a failed read gives "".
std::string DocumentKey(const DocumentList& list, int d) {
  std::string text;
  if (!ReadFileText(list.GetDocument(d)->GetPathname(), &text)) return std::string();
  return DigestOf(text);
}

std::vector<std::string> DocumentKeys(const DocumentList& list) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(list.Size()));
  for (int d = 0; d < list.Size(); ++d) keys.push_back(DocumentKey(list, d));
  return keys;
}

std::string DescribeMark(const ReviewMark& mark) {
  return mark.note.empty() ? std::string(VerdictName(mark.verdict)) : VerdictName(mark.verdict) + (": " + mark.note);
}

std::string ReviewMarks::DefaultPath() {
  const std::string folder = UserFolder("XDG_DATA_HOME", ".local/share");
  // An empty folder is passed on as an empty path, which Save reports; joining it would give a
  // bare "marks.csv" in the working directory.
  return folder.empty() ? folder : (fs::path(folder) / "marks.csv").string();
}

bool ReviewMarks::Load(const std::string& path, std::string* error, std::string* warning) {
  _path = path;
  _marks.clear();
  _damaged = false;
  std::error_code ec;
  // The path is already stored, so the first Save creates the file.
  if (!fs::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the marks file " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto rows = CsvRows(text);
  size_t unread = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& [fields, whole] = rows[r];
    if (r == 0 && fields.size() == kFields && fields[0] == "document1") continue;  // the header
    // CsvRows turns a blank line into a row of one empty field. Skipped here, it does not make the
    // file count as damaged.
    if (fields.size() == 1 && fields[0].empty()) continue;                          // a blank line
    ReviewMark mark;
    std::optional<Verdict> verdict;
    if (whole && fields.size() == kFields) verdict = VerdictFromName(fields[2]);
    // verdict is set only for a whole row of kFields fields, so testing it first keeps fields[0]
    // and fields[1] from being read in a shorter row.
    if (!verdict || !IsKey(fields[0]) || !IsKey(fields[1]) || fields[0] == fields[1]) {
      ++unread;
      continue;
    }
    mark.document1 = std::min(fields[0], fields[1]);
    mark.document2 = std::max(fields[0], fields[1]);
    mark.verdict = *verdict;
    mark.note = Unguarded(fields[3]);
    mark.name1 = Unguarded(fields[4]);
    mark.name2 = Unguarded(fields[5]);
    mark.marked = fields[6];
    // The keys were put in order above, so Set sees nothing to swap; the names must change places
    // here or each would stand beside the other document's key.
    if (fields[0] > fields[1]) std::swap(mark.name1, mark.name2);
    Set(std::move(mark));
  }
  if (unread > 0) {
    _damaged = true;
    if (warning != nullptr) {
      *warning = std::to_string(unread) + (unread == 1 ? " row" : " rows") + " of the marks file " + path +
                 " could not be read; the file will be kept as " + path + ".damaged when marks are next saved";
    }
  }
  return true;
}

const ReviewMark* ReviewMarks::Find(const std::string& a, const std::string& b) const {
  const std::string& low = std::min(a, b);
  const std::string& high = std::max(a, b);
  for (const ReviewMark& mark : _marks) {
    if (mark.document1 == low && mark.document2 == high) return &mark;
  }
  return nullptr;
}

// Replaces the pair's mark in place, so when a file holds a pair twice the later row wins but
// keeps the earlier one's position.
void ReviewMarks::Set(ReviewMark mark) {
  if (mark.document1 > mark.document2) {
    std::swap(mark.document1, mark.document2);
    std::swap(mark.name1, mark.name2);
  }
  if (mark.marked.empty()) mark.marked = Now();
  for (ReviewMark& existing : _marks) {
    if (existing.document1 == mark.document1 && existing.document2 == mark.document2) {
      existing = std::move(mark);
      return;
    }
  }
  _marks.push_back(std::move(mark));
}

void ReviewMarks::Clear(const std::string& a, const std::string& b) {
  // Copies, not references as in Find: a and b may be strings of a mark in _marks, which remove_if
  // overwrites as it moves marks down.
  const std::string low = std::min(a, b), high = std::max(a, b);
  _marks.erase(std::remove_if(_marks.begin(), _marks.end(),
                              [&](const ReviewMark& m) { return m.document1 == low && m.document2 == high; }),
               _marks.end());
}

bool ReviewMarks::Save(std::string* error) {
  if (_path.empty()) {
    *error = "there is no folder for the marks: neither XDG_DATA_HOME nor a home folder is set";
    return false;
  }
  const fs::path path(_path);
  if (!path.parent_path().empty() && !MakePrivateFolder(path.parent_path().string())) {
    *error = "cannot make the folder " + path.parent_path().string() + " for the marks: " + std::strerror(errno);
    return false;
  }
  std::error_code ec;
  if (_damaged && fs::exists(path, ec)) {
    // What could not be read stays where the teacher can find it.
    std::string kept = _path + ".damaged";
    // Earlier copies are never overwritten: with ".damaged" taken, the next names tried are
    // ".damaged-2" and ".damaged-3".
    for (int k = 2; fs::exists(kept, ec); ++k) kept = _path + ".damaged-" + std::to_string(k);
    if (!fs::copy_file(path, kept, ec)) {
      *error = "cannot keep the damaged marks file as " + kept + ": " + ec.message();
      return false;
    }
    // The unread rows are now in the copy, so later saves need not make another.
    _damaged = false;
  }
  std::string text = std::string(kHeader) + "\n";
  for (const ReviewMark& m : _marks) {
    text += m.document1 + "," + m.document2 + "," + VerdictName(m.verdict) + "," + Cell(m.note) + "," + Cell(m.name1) +
            "," + Cell(m.name2) + "," + Cell(m.marked) + "\n";
  }
  // In the same folder as the target, since rename cannot move a file to another file system.
  const std::string temporary = _path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot write the marks file " + temporary + ": " + std::strerror(errno);
    return false;
  }
  // The bytes are flushed before the rename; otherwise a crash could leave an incomplete file
  // under the final name.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    *error = "cannot write the marks file " + temporary + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  if (::rename(temporary.c_str(), _path.c_str()) != 0) {
    // Saved first because unlink may change errno.
    const int renameErrno = errno;
    ::unlink(temporary.c_str());
    *error = "cannot replace the marks file " + _path + ": " + std::strerror(renameErrno);
    return false;
  }
  return true;
}

std::vector<ReviewMarks::MarkedPair> ReviewMarks::MarksOf(const DocumentList& list) const {
  // With no marks there is nothing to match, which spares reading and digesting every document.
  if (_marks.empty()) return {};
  return MarksOf(list, DocumentKeys(list));
}

std::vector<ReviewMarks::MarkedPair> ReviewMarks::MarksOf(const DocumentList& list,
                                                          const std::vector<std::string>& keys) const {
  std::vector<MarkedPair> pairs;
  std::map<std::string, std::vector<int>> documentsOf;
  for (size_t d = 0; d < keys.size(); ++d) {
    // Several documents may share one text and so one key. Unreadable ones all have the key "" and
    // are left out, or they would pass for copies of each other.
    if (!keys[d].empty()) documentsOf[keys[d]].push_back(static_cast<int>(d));
  }
  for (const ReviewMark& mark : _marks) {
    const auto first = documentsOf.find(mark.document1);
    const auto second = documentsOf.find(mark.document2);
    if (first == documentsOf.end() || second == documentsOf.end()) continue;
    // A mark applies to every pair with its two texts: with texts A, B, A as documents 0, 1, 2, a
    // mark on A and B gives (0, 1) and (1, 2), as far as list.IsPair accepts them.
    for (int a : first->second) {
      for (int b : second->second) {
        if (a == b || !list.IsPair(std::min(a, b), std::max(a, b))) continue;
        pairs.push_back({std::min(a, b), std::max(a, b), &mark});
      }
    }
  }
  // Pairs were gathered in the order of the marks, which says nothing of the documents' order in
  // list.
  std::sort(pairs.begin(), pairs.end(), [](const MarkedPair& x, const MarkedPair& y) {
    return std::make_pair(x.document1, x.document2) < std::make_pair(y.document1, y.document2);
  });
  return pairs;
}

}  // namespace vorbel
