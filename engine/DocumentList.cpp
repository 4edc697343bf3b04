#include "engine/DocumentList.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/Assert.h"
#include "engine/Hash.h"

namespace vorbel {

const char* MeasureName(Measure measure) { return measure == Measure::kContainment ? "containment" : "similarity"; }

std::optional<Measure> MeasureFromName(std::string_view name) {
  if (name == "similarity") return Measure::kSimilarity;
  if (name == "containment") return Measure::kContainment;
  return std::nullopt;
}

namespace {
constexpr int kInitialTrigramSlotShift = 48;
constexpr size_t kInitialTrigramSlots = size_t{1} << (64 - kInitialTrigramSlotShift);
// How many trigrams ahead ReadDocument fetches the table slot it will need.
constexpr size_t kPrefetchDistance = 16;
}  // namespace

DocumentList::DocumentList()
    : _templatesRead(false),
      _templateTrigrams(0),
      _trigramSlots(kInitialTrigramSlots, 0),
      _trigramSlotShift(kInitialTrigramSlotShift),
      _listsAscending(true),
      _listsBuilt(false),
      _rows(0),
      _narrowCounters(true) {}

DocumentList::~DocumentList() { Clear(); }

DocumentList::DocumentList(DocumentList&& other) noexcept : DocumentList() { *this = std::move(other); }

DocumentList& DocumentList::operator=(DocumentList&& other) noexcept {
  if (this == &other) return *this;
  _documents = std::move(other._documents);
  _templates = std::move(other._templates);
  _templatesRead = other._templatesRead;
  _templateTrigrams = other._templateTrigrams;
  _trigramEntries = std::move(other._trigramEntries);
  _trigramSlots = std::move(other._trigramSlots);
  _trigramSlotShift = other._trigramSlotShift;
  _documentTrigrams = std::move(other._documentTrigrams);
  _readLog = std::move(other._readLog);
  _listsAscending = other._listsAscending;
  _listOffsets = std::move(other._listOffsets);
  _listDocs = std::move(other._listDocs);
  _listsBuilt = other._listsBuilt;
  _rows = other._rows;
  _narrowCounters = other._narrowCounters;
  _narrowMatches = std::move(other._narrowMatches);
  _wideMatches = std::move(other._wideMatches);
  _countedTrigrams = std::move(other._countedTrigrams);
  _tokenSet = std::move(other._tokenSet);
  other._documents.clear();
  other._templates.clear();
  other.ResetReading();
  return *this;
}

void DocumentList::AddDocument(std::unique_ptr<Document> document) {
  _documents.push_back(std::move(document));
}

void DocumentList::AddTemplate(std::unique_ptr<Document> document) {
  // A template read after documents would leave their counts holding its
  // trigrams.
  VORBEL_ASSERT(!_templatesRead, "no reading since the last reset");
  _templates.push_back(std::move(document));
}

namespace {
std::unique_ptr<Document> TakeOut(std::vector<std::unique_ptr<Document>>* documents, Document* document) {
  for (auto it = documents->begin(); it != documents->end(); ++it) {
    if (it->get() == document) {
      std::unique_ptr<Document> removed = std::move(*it);
      documents->erase(it);
      return removed;
    }
  }
  return nullptr;
}
}  // namespace

std::unique_ptr<Document> DocumentList::RemoveDocument(Document* document) { return TakeOut(&_documents, document); }

std::unique_ptr<Document> DocumentList::RemoveTemplate(Document* document) { return TakeOut(&_templates, document); }

void DocumentList::Clear() {
  _documents.clear();
  _templates.clear();
  ResetReading();
}

void DocumentList::ResetReading() {
  _trigramEntries.clear();
  _trigramSlots.assign(kInitialTrigramSlots, 0);
  _trigramSlots.shrink_to_fit();
  _trigramSlotShift = kInitialTrigramSlotShift;
  _documentTrigrams.clear();
  _documentTrigrams.shrink_to_fit();
  _readLog.clear();
  _listsAscending = true;
  _listOffsets.clear();
  _listOffsets.shrink_to_fit();
  _listDocs.clear();
  _listDocs.shrink_to_fit();
  _listsBuilt = false;
  _templatesRead = false;
  _templateTrigrams = 0;
  _tokenSet.Clear();
  _rows = 0;
  _narrowCounters = true;
  _narrowMatches.clear();
  _narrowMatches.shrink_to_fit();
  _wideMatches.clear();
  _wideMatches.shrink_to_fit();
  _countedTrigrams.clear();
}

int DocumentList::NumberOfNewDocuments() const {
  int count = 0;
  for (const auto& document : _documents) count += document->IsArchive() ? 0 : 1;
  return count;
}

long long DocumentList::PairsFor(long long newDocuments, long long size) {
  // Each new document pairs with every document after it; archive documents
  // come last, so that is every pair with a new document.
  return newDocuments * (size - 1) - newDocuments * (newDocuments - 1) / 2;
}

namespace {
constexpr long long kMostNarrowCount = 0xffff;
}  // namespace

unsigned long long DocumentList::CounterBytesFor(long long newDocuments, long long size, long long trigramsEach) {
  const unsigned long long width = trigramsEach <= kMostNarrowCount ? sizeof(uint16_t) : sizeof(uint32_t);
  return static_cast<unsigned long long>(PairsFor(newDocuments, size)) * width;
}

long long DocumentList::NumberOfPairs() const {
  return PairsFor(NumberOfNewDocuments(), Size()) - NumberOfSameSubmitterPairs();
}

long long DocumentList::NumberOfSameSubmitterPairs() const {
  std::unordered_map<std::string_view, std::pair<long long, long long>> counts;  // per submitter: new, archive
  for (const auto& document : _documents) {
    if (document->GetSubmitter().empty()) continue;
    auto& count = counts[document->GetSubmitter()];
    ++(document->IsArchive() ? count.second : count.first);
  }
  long long pairs = 0;
  for (const auto& [submitter, count] : counts) pairs += count.first * (count.first - 1) / 2 + count.first * count.second;
  return pairs;
}

size_t DocumentList::RowOffset(size_t i) const {
  const size_t n = _documents.size();
  return i * (n - 1) - i * (i - 1) / 2;
}

const Document* DocumentList::GetDocument(int i) const {
  VORBEL_ASSERT(i >= 0 && static_cast<size_t>(i) < _documents.size(), "i>=0 && i < _documents.size()");
  return _documents[static_cast<size_t>(i)].get();
}

Document* DocumentList::GetDocument(int i) {
  return const_cast<Document*>(static_cast<const DocumentList*>(this)->GetDocument(i));
}

namespace {
// A slot holds the upper half of the trigram's hash and its entry id + 1, so
// probing past other trigrams never has to fetch their entries; 0 is empty.
// The home slot is given by the top bits of the hash, which the slot keeps:
// growing the table then needs no entry, and slot i of the old table moves to
// slot 2i or 2i + 1 of the new one, so the rehash runs through memory in order.
inline uint64_t MakeSlot(uint64_t hash, uint32_t id) { return (hash & 0xffffffff00000000ULL) | (id + 1ULL); }
inline bool SameTag(uint64_t slot, uint64_t hash) { return (slot ^ hash) >> 32 == 0; }
inline uint32_t SlotEntry(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }
}  // namespace

size_t DocumentList::HomeSlot(uint64_t hash) const { return static_cast<size_t>(hash >> _trigramSlotShift); }

uint32_t DocumentList::FindTrigram(uint32_t t1, uint32_t t2, uint32_t t3) const {
  return FindTrigram(t1, t2, t3, HashTrigram(t1, t2, t3));
}

uint32_t DocumentList::FindTrigram(uint32_t t1, uint32_t t2, uint32_t t3, uint64_t hash) const {
  const size_t mask = _trigramSlots.size() - 1;
  size_t slot = HomeSlot(hash);
  while (true) {
    const uint64_t s = _trigramSlots[slot];
    if (s == 0) return kNoTrigram;
    if (SameTag(s, hash)) {
      const TrigramEntry& e = _trigramEntries[SlotEntry(s)];
      if (e.t1 == t1 && e.t2 == t2 && e.t3 == t3) return SlotEntry(s);
    }
    slot = (slot + 1) & mask;
  }
}

uint32_t DocumentList::FindOrAddTrigram(uint32_t t1, uint32_t t2, uint32_t t3, uint64_t hash) {
  const size_t mask = _trigramSlots.size() - 1;
  size_t slot = HomeSlot(hash);
  while (true) {
    const uint64_t s = _trigramSlots[slot];
    if (s == 0) break;
    if (SameTag(s, hash)) {
      const TrigramEntry& e = _trigramEntries[SlotEntry(s)];
      if (e.t1 == t1 && e.t2 == t2 && e.t3 == t3) return SlotEntry(s);
    }
    slot = (slot + 1) & mask;
  }
  const uint32_t id = static_cast<uint32_t>(_trigramEntries.size());
  _trigramEntries.push_back(TrigramEntry{t1, t2, t3, -1});
  _trigramSlots[slot] = MakeSlot(hash, id);
  return id;
}

void DocumentList::GrowTrigramSlots() {
  PopulatedVector<uint64_t> old(_trigramSlots.size() * 2, 0);
  old.swap(_trigramSlots);
  --_trigramSlotShift;
  const size_t mask = _trigramSlots.size() - 1;
  // Runs that wrapped round the end of the old table are taken last, so that
  // every slot is placed after the ones before it in probing order.
  size_t first = 0;
  while (first < old.size() && old[first] != 0) ++first;
  for (size_t k = 0; k < old.size(); ++k) {
    const uint64_t s = old[(first + k) & (old.size() - 1)];
    if (s == 0) continue;
    size_t slot = HomeSlot(s);
    while (_trigramSlots[slot] != 0) slot = (slot + 1) & mask;
    _trigramSlots[slot] = s;
  }
}

// Growing the table as it fills means rehashing it several times and first
// touching twice its final memory, which on a virtual machine costs more than
// filling it. Files of running text give about one new trigram per ten bytes
// (fewer when they repeat each other), so the table is made once for that
// many, up to a size that is cheap to make in advance; beyond that, or when
// the files hold more, it grows as usual.
void DocumentList::PresizeTrigramSlots() {
  constexpr uint64_t kBytesPerTrigram = 10;
  constexpr size_t kMostSlots = size_t{1} << 24;
  uint64_t bytes = 0;
  // Archive documents add nothing to the table: they are only looked up.
  for (const auto& document : _documents) {
    if (document->IsArchive()) continue;
    struct stat st;
    if (::stat(document->GetPathname().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      bytes += static_cast<uint64_t>(st.st_size);
    }
  }
  const uint64_t expected = bytes / kBytesPerTrigram;
  size_t slots = _trigramSlots.size();
  int shift = _trigramSlotShift;
  while (expected * 4 > slots * 3 && slots < kMostSlots) {
    slots *= 2;
    --shift;
  }
  if (slots == _trigramSlots.size()) return;
  PopulatedVector<uint64_t> table(slots, 0);
  _trigramSlots.swap(table);
  _trigramSlotShift = shift;
}

void DocumentList::TokenizeDocument(Document* d, std::vector<uint32_t>* tokens) {
  d->StartInput(&_tokenSet);
  tokens->clear();
  while (d->ReadTrigram(&_tokenSet)) {
    if (tokens->empty()) {
      tokens->push_back(d->GetToken(0));
      tokens->push_back(d->GetToken(1));
    }
    tokens->push_back(d->GetToken(2));
  }
  d->CloseInput();
}

void DocumentList::ReadTemplates() {
  if (_templatesRead) return;
  for (const auto& document : _templates) {
    TokenizeDocument(document.get(), &_readTokens);
    IndexTemplate(_readTokens);
  }
  _templatesRead = true;
}

void DocumentList::IndexTemplate(const std::vector<uint32_t>& tokens) {
  const size_t trigramCount = tokens.size() >= 3 ? tokens.size() - 2 : 0;
  while ((_trigramEntries.size() + trigramCount) * 4 > _trigramSlots.size() * 3) GrowTrigramSlots();
  for (size_t k = 0; k < trigramCount; ++k) {
    const uint64_t hash = HashTrigram(tokens[k], tokens[k + 1], tokens[k + 2]);
    TrigramEntry& e = _trigramEntries[FindOrAddTrigram(tokens[k], tokens[k + 1], tokens[k + 2], hash)];
    if (e.lastDoc == kTemplateDoc) continue;
    e.lastDoc = kTemplateDoc;
    ++_templateTrigrams;
  }
}

// An archive document is only looked up: its trigrams that no new document
// has can never be shared with one, so they are counted but not kept, and
// the index stays the size of the new documents however large the archive.
void DocumentList::IndexDocument(int i, const std::vector<uint32_t>& tokens) {
  Document* d = GetDocument(i);
  const bool lookUpOnly = d->IsArchive();
  d->ResetTrigramCount();
  const size_t doc = static_cast<size_t>(i);
  if (_documentTrigrams.size() <= doc) _documentTrigrams.resize(doc + 1);
  std::vector<uint32_t>& mine = _documentTrigrams[doc];
  const size_t begin = mine.size();
  // Read again without a reset: the trigrams it already lists count as
  // found, like any repetition within one reading.
  std::unordered_set<uint32_t> earlier;
  if (begin > 0) earlier.insert(mine.begin(), mine.end());

  const size_t trigramCount = tokens.size() >= 3 ? tokens.size() - 2 : 0;
  if (trigramCount > 0 && !lookUpOnly) _listsBuilt = false;
  std::vector<uint64_t>& hashes = _readHashes;
  hashes.resize(trigramCount);
  for (size_t k = 0; k < trigramCount; ++k) hashes[k] = HashTrigram(tokens[k], tokens[k + 1], tokens[k + 2]);
  // Room for every trigram of the document being new keeps the table at
  // most three quarters full.
  while (!lookUpOnly && (_trigramEntries.size() + trigramCount) * 4 > _trigramSlots.size() * 3) GrowTrigramSlots();

  // The table slots of the trigrams ahead are fetched while the current one
  // is entered.
  std::vector<std::array<uint32_t, 3>> unknown;  // looked up and not found
  for (size_t k = 0; k < trigramCount; ++k) {
    if (k + kPrefetchDistance < trigramCount) {
      __builtin_prefetch(&_trigramSlots[HomeSlot(hashes[k + kPrefetchDistance])]);
    }
    uint32_t id;
    if (lookUpOnly) {
      id = FindTrigram(tokens[k], tokens[k + 1], tokens[k + 2], hashes[k]);
      if (id == kNoTrigram) {
        unknown.push_back({tokens[k], tokens[k + 1], tokens[k + 2]});
        continue;
      }
    } else {
      id = FindOrAddTrigram(tokens[k], tokens[k + 1], tokens[k + 2], hashes[k]);
    }
    TrigramEntry& e = _trigramEntries[id];
    if (e.lastDoc == i || e.lastDoc == kTemplateDoc) continue;
    if (!earlier.empty() && earlier.count(id) != 0) continue;
    if (e.lastDoc > i) _listsAscending = false;
    e.lastDoc = i;
    mine.push_back(id);
    d->IncrementTrigramCount();
  }
  std::sort(unknown.begin(), unknown.end());
  d->AddToTrigramCount(static_cast<int>(std::unique(unknown.begin(), unknown.end()) - unknown.begin()));
  mine.shrink_to_fit();
  if (mine.size() > begin) {
    _listsBuilt = false;
    _readLog.push_back(ReadSegment{i, begin, mine.size()});
  }
}

void DocumentList::ReadDocument(int i) {
  ReadTemplates();
  TokenizeDocument(GetDocument(i), &_readTokens);
  IndexDocument(i, _readTokens);
}

bool DocumentList::ReadDocuments(const std::function<bool(int)>& progress) {
  // One thread reads and tokenises the files (it alone uses the token set),
  // this one builds the index (it alone uses the index), in document order,
  // so the result is exactly that of ReadDocument(0), ReadDocument(1), ...
  struct Tokenized {
    std::vector<uint32_t> tokens;
    std::exception_ptr error;
  };
  // The reader may run this far ahead: enough documents to go on while the
  // index makes its table, few enough tokens to keep the queue small.
  constexpr size_t kAheadDocuments = 256;
  constexpr size_t kAheadTokens = size_t{1} << 22;
  // The table is sized before the templates fill it; they are read before
  // the reader starts, as both use the token set.
  if (_trigramEntries.size() == 0) PresizeTrigramSlots();
  ReadTemplates();
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Tokenized> ready;
  size_t readyTokens = 0;
  bool stop = false;
  const int count = Size();

  std::thread reader([&] {
    for (int i = 0; i < count; ++i) {
      Tokenized item;
      try {
        TokenizeDocument(GetDocument(i), &item.tokens);
      } catch (...) {
        item.error = std::current_exception();
      }
      const bool failed = item.error != nullptr;
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] {
        return stop || ready.empty() || (ready.size() < kAheadDocuments && readyTokens < kAheadTokens);
      });
      if (stop) return;
      readyTokens += item.tokens.size();
      ready.push_back(std::move(item));
      changed.notify_all();
      if (failed) return;
    }
  });
  auto stopReader = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    changed.notify_all();
    reader.join();
  };

  for (int i = 0; i < count; ++i) {
    Tokenized item;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return !ready.empty(); });
      item = std::move(ready.front());
      ready.pop_front();
      readyTokens -= item.tokens.size();
      changed.notify_all();
    }
    if (item.error) {
      stopReader();
      std::rethrow_exception(item.error);
    }
    IndexDocument(i, item.tokens);
    if (progress && !progress(i)) {
      stopReader();
      return false;
    }
  }
  stopReader();
  return true;
}

void DocumentList::BuildDocumentLists() {
  const size_t trigrams = _trigramEntries.size();
  _listOffsets.assign(trigrams + 1, 0);
  for (const auto& appended : _documentTrigrams) {
    for (uint32_t id : appended) ++_listOffsets[id + 1];
  }
  for (size_t t = 0; t < trigrams; ++t) _listOffsets[t + 1] += _listOffsets[t];
  _listDocs.assign(_listOffsets[trigrams], 0);
  // Fill each list with its start offset as the cursor; afterwards offset t
  // holds the end of list t, that is the start of list t + 1.
  for (const ReadSegment& segment : _readLog) {
    const std::vector<uint32_t>& appended = _documentTrigrams[static_cast<size_t>(segment.doc)];
    for (size_t k = segment.begin; k < segment.end; ++k) _listDocs[_listOffsets[appended[k]]++] = segment.doc;
  }
  for (size_t t = trigrams; t > 0; --t) _listOffsets[t] = _listOffsets[t - 1];
  _listOffsets[0] = 0;
  _listsBuilt = true;
}

void DocumentList::ComputeSimilarities() {
  const size_t n = _documents.size();
  const size_t rows = static_cast<size_t>(NumberOfNewDocuments());
  for (size_t i = rows; i < n; ++i) {
    VORBEL_ASSERT(_documents[i]->IsArchive(), "no new document follows an archive document");
  }
  _rows = rows;
  int most = 0;
  _countedTrigrams.clear();
  for (const auto& document : _documents) {
    most = std::max(most, document->GetTrigramCount());
    _countedTrigrams.push_back(document->GetTrigramCount());
  }
  _narrowCounters = most <= kMostNarrowCount;
  const size_t counters = static_cast<size_t>(PairsFor(static_cast<long long>(rows), static_cast<long long>(n)));
  // Counting starts from zero, so a second call gives the same counts. The
  // counters are cleared (for a new table, first touched) on a second thread
  // while this one builds the document lists.
  std::thread clear([this, counters] {
    if (_narrowCounters) {
      _wideMatches.clear();
      _wideMatches.shrink_to_fit();
      _narrowMatches.assign(counters, 0);
    } else {
      _narrowMatches.clear();
      _narrowMatches.shrink_to_fit();
      _wideMatches.assign(counters, 0);
    }
  });
  BuildDocumentLists();
  clear.join();
  if (_narrowCounters) {
    CountPairs(_narrowMatches.data(), rows);
  } else {
    CountPairs(_wideMatches.data(), rows);
  }
}

template <typename Counter>
void DocumentList::CountPairs(Counter* counters, size_t rows) {
  const bool numbersInRange = _documentTrigrams.size() <= _documents.size();
  if (_listsAscending && numbersInRange) {
    // Rows are independent: two threads take alternate rows (early rows
    // hold the most work, so alternating keeps the halves even).
    std::thread other([this, counters, rows] { CountPairsByRow(counters, rows, 1, 2); });
    CountPairsByRow(counters, rows, 0, 2);
    other.join();
  } else {
    CountPairsByList(counters, rows);
  }
}

// How many trigrams ahead CountPairsByRow asks for a list.
constexpr size_t kListsAhead = 16;

// With ascending document lists, the counts of row i are the later documents
// in the lists of i's trigrams, so each row is filled while it sits in cache.
template <typename Counter>
void DocumentList::CountPairsByRow(Counter* counters, size_t rows, size_t first, size_t step) {
  const size_t last = std::min(rows, _documentTrigrams.size());
  for (size_t i = first; i < last; i += step) {
    Counter* row = counters + RowOffset(i);
    const int32_t doc = static_cast<int32_t>(i);
    const int32_t next = doc + 1;  // the document counted at row[0]
    const std::vector<uint32_t>& ids = _documentTrigrams[i];
    const size_t count = ids.size();
    for (size_t k = 0; k < count; ++k) {
      // A document's trigrams lie anywhere in the lists: each list's place,
      // then the list itself, is asked for from memory well before its turn
      // (a fifth off the whole count).
      if (k + 2 * kListsAhead < count) __builtin_prefetch(&_listOffsets[ids[k + 2 * kListsAhead]]);
      if (k + kListsAhead < count) __builtin_prefetch(_listDocs.data() + _listOffsets[ids[k + kListsAhead]]);
      const uint32_t id = ids[k];
      const int32_t* begin = _listDocs.data() + _listOffsets[id];
      const int32_t* end = _listDocs.data() + _listOffsets[id + 1];
      if (end - begin < 2) continue;
      const int32_t* p = (*begin == doc) ? begin + 1 : std::upper_bound(begin, end, doc);
      for (; p < end; ++p) ++row[*p - next];
    }
  }
}

// The program always reads in document order after a reset, so it never gets
// here; the public operations still allow reading out of order (or removing a
// document after reading), which leaves lists the row count cannot walk. Every
// pair in each list with a new document is then counted where it belongs.
template <typename Counter>
void DocumentList::CountPairsByList(Counter* counters, size_t rows) {
  const size_t n = _documents.size();
  const size_t trigrams = _trigramEntries.size();
  for (size_t t = 0; t < trigrams; ++t) {
    const int32_t* list = _listDocs.data() + _listOffsets[t];
    const size_t size = _listOffsets[t + 1] - _listOffsets[t];
    for (size_t p = 0; p < size; ++p) {
      for (size_t q = p + 1; q < size; ++q) {
        const size_t doc1 = static_cast<size_t>(std::min(list[p], list[q]));
        const size_t doc2 = static_cast<size_t>(std::max(list[p], list[q]));
        if (doc1 >= rows || doc2 >= n) continue;
        ++counters[RowOffset(doc1) + (doc2 - doc1 - 1)];
      }
    }
  }
}

int DocumentList::CountMatches(int i, int j) const {
  VORBEL_ASSERT(j > i, "j > i");
  VORBEL_ASSERT(i >= 0 && static_cast<size_t>(i) < _rows && static_cast<size_t>(j) < _documents.size(),
                "i is a new document, j < Size(), and ComputeSimilarities has run");
  const size_t at = RowOffset(static_cast<size_t>(i)) + static_cast<size_t>(j - i - 1);
  return _narrowCounters ? static_cast<int>(_narrowMatches[at]) : static_cast<int>(_wideMatches[at]);
}

namespace {

// Shared m over all distinct trigrams of two documents of a and b trigrams;
// the one formula behind every similarity the program shows.
inline float Resemblance(int m, int a, int b) { return static_cast<float>(m) / static_cast<float>(a + b - m); }

// Shared m over a document's a distinct trigrams; NaN when it has none.
inline float Share(int m, int a) { return static_cast<float>(m) / static_cast<float>(a); }

// Shared m over the trigrams of the smaller of two documents of a and b
// trigrams that has any: the larger of their shares, since a correctly
// rounded quotient falls as its divisor grows.
inline float Containment(int m, int a, int b) {
  const int fewer = a == 0 ? b : b == 0 ? a : std::min(a, b);
  return Share(m, fewer);
}

// A row's scores from its counts and the other documents' trigram counts,
// both side by side in memory, so that the compiler computes several at once.
template <typename Counter>
void RowContainments(const Counter* row, int a, const std::vector<int>& trigrams, size_t from, float* out) {
  const int* b = trigrams.data();
  for (size_t j = from; j < trigrams.size(); ++j) *out++ = Containment(static_cast<int>(*row++), a, b[j]);
}

template <typename Counter>
void RowResemblances(const Counter* row, int a, const std::vector<int>& trigrams, size_t from, float* out) {
  const int* b = trigrams.data();
  for (size_t j = from; j < trigrams.size(); ++j) *out++ = Resemblance(static_cast<int>(*row++), a, b[j]);
}

}  // namespace

float DocumentList::ComputeResemblance(int i, int j) const {
  return Resemblance(CountMatches(i, j), CountTrigrams(i), CountTrigrams(j));
}

DocumentList::Shares DocumentList::ComputeShares(int i, int j) const {
  const int m = CountMatches(i, j);
  return {Share(m, CountTrigrams(i)), Share(m, CountTrigrams(j))};
}

long long DocumentList::ScoreDenominator(Measure measure, long long common, long long a, long long b) {
  if (measure == Measure::kSimilarity) return a + b - common;
  return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

float DocumentList::ComputeScore(Measure measure, int i, int j) const {
  if (measure == Measure::kSimilarity) return ComputeResemblance(i, j);
  return Containment(CountMatches(i, j), CountTrigrams(i), CountTrigrams(j));
}

void DocumentList::ComputeRowScores(Measure measure, int i, float* out) const {
  if (measure == Measure::kSimilarity) {
    ComputeRowResemblances(i, out);
    return;
  }
  VORBEL_ASSERT(i >= 0 && static_cast<size_t>(i) < _rows, "i is a new document and ComputeSimilarities has run");
  const size_t at = RowOffset(static_cast<size_t>(i));
  const size_t from = static_cast<size_t>(i) + 1;
  if (_narrowCounters) {
    RowContainments(_narrowMatches.data() + at, CountTrigrams(i), _countedTrigrams, from, out);
  } else {
    RowContainments(_wideMatches.data() + at, CountTrigrams(i), _countedTrigrams, from, out);
  }
}

void DocumentList::ComputeRowResemblances(int i, float* out) const {
  VORBEL_ASSERT(i >= 0 && static_cast<size_t>(i) < _rows, "i is a new document and ComputeSimilarities has run");
  const size_t at = RowOffset(static_cast<size_t>(i));
  const size_t from = static_cast<size_t>(i) + 1;
  if (_narrowCounters) {
    RowResemblances(_narrowMatches.data() + at, CountTrigrams(i), _countedTrigrams, from, out);
  } else {
    RowResemblances(_wideMatches.data() + at, CountTrigrams(i), _countedTrigrams, from, out);
  }
}

bool DocumentList::ListContains(uint32_t trigram, int doc) const {
  if (_listsBuilt) {
    const int32_t* first = _listDocs.data() + _listOffsets[trigram];
    const int32_t* last = _listDocs.data() + _listOffsets[trigram + 1];
    if (_listsAscending) return std::binary_search(first, last, doc);
    return std::find(first, last, doc) != last;
  }
  // Before the lists are built (or after a later reading) ask the document's
  // own appends; slower, and never on the paths the program takes.
  if (doc < 0 || static_cast<size_t>(doc) >= _documentTrigrams.size()) return false;
  const std::vector<uint32_t>& appended = _documentTrigrams[static_cast<size_t>(doc)];
  return std::find(appended.begin(), appended.end(), trigram) != appended.end();
}

bool DocumentList::IsMatchingTrigram(unsigned int t1, unsigned int t2, unsigned int t3, int doc1, int doc2) const {
  const uint32_t id = FindTrigram(t1, t2, t3);
  if (id == kNoTrigram) return false;
  return ListContains(id, doc1) && ListContains(id, doc2);
}

void DocumentList::CollectMatchingTrigrams(int doc1, int doc2, std::vector<std::string>* trigrams) const {
  const size_t count = _documentTrigrams.size();
  if (doc1 < 0 || doc2 < 0 || static_cast<size_t>(doc1) >= count || static_cast<size_t>(doc2) >= count) return;
  const std::vector<uint32_t>& a = _documentTrigrams[static_cast<size_t>(doc1)];
  const std::vector<uint32_t>& b = _documentTrigrams[static_cast<size_t>(doc2)];
  const bool aSmaller = a.size() <= b.size();
  const std::vector<uint32_t>& candidates = aSmaller ? a : b;
  const int other = aSmaller ? doc2 : doc1;

  std::vector<uint32_t> shared;
  for (uint32_t id : candidates) {
    if (ListContains(id, other)) shared.push_back(id);
  }
  std::sort(shared.begin(), shared.end(), [this](uint32_t x, uint32_t y) {
    const TrigramEntry& a = _trigramEntries[x];
    const TrigramEntry& b = _trigramEntries[y];
    if (a.t1 != b.t1) return a.t1 < b.t1;
    if (a.t2 != b.t2) return a.t2 < b.t2;
    return a.t3 < b.t3;
  });
  trigrams->reserve(trigrams->size() + shared.size());
  for (uint32_t id : shared) {
    const TrigramEntry& e = _trigramEntries[id];
    trigrams->push_back(MakeTrigramString(e.t1, e.t2, e.t3));
  }
}

std::string DocumentList::MakeTrigramString(unsigned int t1, unsigned int t2, unsigned int t3) const {
  return _tokenSet.GetStringFor(t1) + " " + _tokenSet.GetStringFor(t2) + " " + _tokenSet.GetStringFor(t3);
}

bool DocumentList::IsTemplateTrigram(unsigned int t1, unsigned int t2, unsigned int t3) const {
  const uint32_t id = FindTrigram(t1, t2, t3);
  return id != kNoTrigram && _trigramEntries[id].lastDoc == kTemplateDoc;
}

std::vector<SharedTrigram> DocumentList::FindSharedTrigrams(int d, int doc1, int doc2, std::string_view text) const {
  return FindTrigramsWhere(d, text, [this, doc1, doc2](unsigned int t1, unsigned int t2, unsigned int t3) {
    return IsMatchingTrigram(t1, t2, t3, doc1, doc2);
  });
}

std::vector<SharedTrigram> DocumentList::FindTemplateTrigrams(int d, std::string_view text) const {
  if (_templateTrigrams == 0) return {};
  return FindTrigramsWhere(
      d, text, [this](unsigned int t1, unsigned int t2, unsigned int t3) { return IsTemplateTrigram(t1, t2, t3); });
}

template <typename Predicate>
std::vector<SharedTrigram> DocumentList::FindTrigramsWhere(int d, std::string_view text, Predicate keep) const {
  TrigramWindow window(GetDocument(d)->MakeReader(text));
  window.ReadTrigram(_tokenSet);
  window.ReadTrigram(_tokenSet);
  std::vector<SharedTrigram> found;
  while (window.ReadTrigram(_tokenSet)) {
    const unsigned int t1 = window.GetToken(0), t2 = window.GetToken(1), t3 = window.GetToken(2);
    if (keep(t1, t2, t3)) {
      found.push_back(SharedTrigram{window.GetTrigramStart(), window.GetTrigramStart(1), window.GetTrigramEnd(), t1,
                                    t2, t3});
    }
  }
  return found;
}

}  // namespace vorbel
