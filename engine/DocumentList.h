// The documents of one comparison, the trigram index built from them, the
// count of shared distinct trigrams for every pair, and the queries that the
// table, the analysis window and the reports are drawn from.
//
// A document is identified by its position in the list (from 0). Each
// document is reduced to its set of distinct trigrams; the similarity of two
// documents is |A n B| / |A u B| of those sets, in single precision.
//
// Templates (text every student was given) are read first; their trigrams
// are taken out of every document's set before anything is counted, so all
// counts and similarities are over the trigrams of no template.
//
// Archive documents (earlier years, known sources) come after the new ones
// and are compared with new documents only: pairs of two archive documents
// are neither counted nor held. An archive document is only looked up in the
// index the new documents built, so memory and time grow with new x all.
//
// Thread safety: building (AddDocument ... ComputeSimilarities) is for one
// thread. Once ComputeSimilarities has run, every const operation may be
// called from any number of threads at once, as long as nobody modifies the
// list meanwhile.
#ifndef VORBEL_ENGINE_DOCUMENTLIST_H_
#define VORBEL_ENGINE_DOCUMENTLIST_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChunkedVector.h"
#include "engine/PopulatedAllocator.h"
#include "engine/Document.h"
#include "engine/TokenSet.h"

namespace vorbel {

// What ranks a pair: its similarity (shared over the distinct trigrams of
// both documents together), or its containment, the larger of its two shares
// (shared over the trigrams of the document that has fewer), which puts a
// short copy of a long text as high as a whole copy.
enum class Measure { kSimilarity, kContainment };

// "similarity" or "containment", as the command line and the saved settings
// write a measure.
const char* MeasureName(Measure measure);
std::optional<Measure> MeasureFromName(std::string_view name);

// One trigram of a re-read text that two documents share, with its place.
struct SharedTrigram {
  int start;          // position of its first character
  int secondStart;    // position of its second token
  int end;            // position just after its last character
  unsigned int t1, t2, t3;  // its token numbers
};

class DocumentList {
 public:
  DocumentList();
  ~DocumentList();

  DocumentList(const DocumentList&) = delete;
  DocumentList& operator=(const DocumentList&) = delete;
  // Hands everything over (documents, index, counts, token set); other is
  // left empty. This is how a read list passes from one owner to the next
  // without sharing document objects.
  DocumentList(DocumentList&& other) noexcept;
  DocumentList& operator=(DocumentList&& other) noexcept;

  // Appends document; it becomes number Size() - 1.
  void AddDocument(std::unique_ptr<Document> document);
  // Appends a template: a document whose trigrams no count includes. It has
  // no number among the documents and is read before them.
  void AddTemplate(std::unique_ptr<Document> document);
  // Takes the first entry that is this same pointer out of the list and gives
  // it back to the caller; the documents behind it move up one number. Returns
  // null, changing nothing, if document is not in the list.
  std::unique_ptr<Document> RemoveDocument(Document* document);
  // Deletes every document and resets reading.
  void Clear();
  // Empties the index, the pair counts and the token set; keeps the documents.
  void ResetReading();

  int Size() const { return static_cast<int>(_documents.size()); }
  // Documents not marked archive; they come first (see ComputeSimilarities).
  int NumberOfNewDocuments() const;
  // Pairs with at least one new document, not of one submitter: those
  // shown.
  long long NumberOfPairs() const;
  // Whether documents i and j (i < j) are a pair of the run: at least one
  // is new, and they are not of one submitter (Document::GetSubmitter). Only
  // such pairs are shown, counted in figures or grouped.
  bool IsPair(int i, int j) const {
    const Document& a = *_documents[static_cast<size_t>(i)];
    const Document& b = *_documents[static_cast<size_t>(j)];
    return !(a.IsArchive() && b.IsArchive()) && (a.GetSubmitter().empty() || a.GetSubmitter() != b.GetSubmitter());
  }
  // Pairs of new documents, or of a new and an archive document, that are
  // of one submitter and so not pairs of the run.
  long long NumberOfSameSubmitterPairs() const;
  // The pairs a list of newDocuments new and size documents in all has.
  static long long PairsFor(long long newDocuments, long long size);
  // Bytes of pair counters ComputeSimilarities makes for such a list when
  // every document has at most trigramsEach distinct trigrams.
  static unsigned long long CounterBytesFor(long long newDocuments, long long size, long long trigramsEach);
  // Document i; the non-const one is for those that repoint or retype it
  // (extraction, choosing the type) before reading.
  // REQUIRES: 0 <= i < Size().
  const Document* GetDocument(int i) const;
  Document* GetDocument(int i);
  int NumberOfTemplates() const { return static_cast<int>(_templates.size()); }
  // Template k, in the order added. REQUIRES: 0 <= k < NumberOfTemplates().
  const Document* GetTemplate(int k) const { return _templates[static_cast<size_t>(k)].get(); }
  Document* GetTemplate(int k) { return _templates[static_cast<size_t>(k)].get(); }
  // Takes template document out of the templates and gives it back, as
  // RemoveDocument does for documents.
  std::unique_ptr<Document> RemoveTemplate(Document* document);
  // Distinct trigrams of all templates together: those no count includes.
  long long CountTemplateTrigrams() const { return _templateTrigrams; }
  TokenSet* GetTokenSet() { return &_tokenSet; }
  const TokenSet* GetTokenSet() const { return &_tokenSet; }

  // Reads document i into the index and sets its trigram count (its distinct
  // trigrams found in no template); the templates are read first if they
  // have not been since the last reset. Throws InputFileError if a file
  // cannot be opened; the index is then unchanged.
  // An archive document only finds trigrams already in the index, so it is
  // read after every new document.
  // REQUIRES: 0 <= i < Size().
  void ReadDocument(int i);
  // Reads documents 0 to Size() - 1 in order, with the same result as
  // ReadDocument for each, but reads the files on a second thread while the
  // index grows. After document i is read, progress(i) is called on this
  // thread (if given); when it returns false, reading stops there and false is
  // returned. Throws InputFileError like ReadDocument, after the documents
  // before the failing one have been read.
  bool ReadDocuments(const std::function<bool(int)>& progress);
  // Counts the shared distinct trigrams of every pair with a new document
  // from the index.
  // REQUIRES: no new document follows an archive document.
  void ComputeSimilarities();

  // Distinct trigrams of document i found by its last ReadDocument.
  int CountTrigrams(int i) const { return _documents[static_cast<size_t>(i)]->GetTrigramCount(); }
  // Distinct trigrams documents i and j have in common.
  // REQUIRES: i < j, i is a new document, and ComputeSimilarities has run.
  int CountMatches(int i, int j) const;
  // Shared over all distinct trigrams of i and j; NaN when neither has any.
  // REQUIRES: as CountMatches.
  float ComputeResemblance(int i, int j) const;
  // ComputeResemblance(i, j) for every j from i + 1 to Size() - 1, in that
  // order, into out: a whole table's similarities without a call per pair.
  // REQUIRES: 0 <= i < NumberOfNewDocuments(), ComputeSimilarities has run,
  // out has room for Size() - i - 1 values.
  void ComputeRowResemblances(int i, float* out) const;
  // How much of each document of a pair the other holds: shared over
  // document i's distinct trigrams (share1) and over document j's (share2).
  // A side without trigrams has NaN, as a pair without any has no similarity.
  struct Shares {
    float share1;  // of document i's trigrams, the part also in j
    float share2;  // of document j's trigrams, the part also in i
  };
  // REQUIRES: as CountMatches.
  Shares ComputeShares(int i, int j) const;
  // What a pair sharing common trigrams, of a and b in its documents, has its
  // score by measure over: the union (a + b - common), or, for containment,
  // the trigrams of the smaller document (of the other when one has none).
  // 0 when neither has any: the score is then NaN.
  static long long ScoreDenominator(Measure measure, long long common, long long a, long long b);
  // The pair's score by measure: ComputeResemblance, or the larger of
  // ComputeShares' two (the other when one is NaN; NaN when both are), in
  // the same precision. REQUIRES: as CountMatches.
  float ComputeScore(Measure measure, int i, int j) const;
  // ComputeRowResemblances for measure. REQUIRES: as ComputeRowResemblances.
  void ComputeRowScores(Measure measure, int i, float* out) const;

  // Whether trigram (t1, t2, t3) occurs in both doc1 and doc2 (with doc1 ==
  // doc2: whether it occurs in that document).
  bool IsMatchingTrigram(unsigned int t1, unsigned int t2, unsigned int t3, int doc1, int doc2) const;
  // Appends the text of every trigram doc1 and doc2 share, in ascending order
  // of token numbers (t1, then t2, then t3).
  void CollectMatchingTrigrams(int doc1, int doc2, std::vector<std::string>* trigrams) const;
  // The three token texts joined by single spaces.
  std::string MakeTrigramString(unsigned int t1, unsigned int t2, unsigned int t3) const;

  // Re-reads text as document d is read (its reading type, this list's token
  // numbers) and returns every trigram of it that doc1 and doc2 share, in
  // reading order; overlapping trigrams give overlapping places. Changes
  // nothing: a text the token set does not know can never match. Safe on any
  // number of threads at once after ComputeSimilarities.
  // REQUIRES: 0 <= d < Size().
  std::vector<SharedTrigram> FindSharedTrigrams(int d, int doc1, int doc2, std::string_view text) const;
  // Re-reads text as FindSharedTrigrams does and returns every trigram of it
  // that a template has, in reading order.
  std::vector<SharedTrigram> FindTemplateTrigrams(int d, std::string_view text) const;
  // Whether trigram (t1, t2, t3) occurs in a template.
  bool IsTemplateTrigram(unsigned int t1, unsigned int t2, unsigned int t3) const;

 private:
  struct TrigramEntry {
    uint32_t t1, t2, t3;  // token numbers
    int32_t lastDoc;      // the document last appended to its document list
  };
  struct ReadSegment {
    int doc;              // the document read
    size_t begin, end;    // its appends in _documentTrigrams[doc]
  };

  static constexpr uint32_t kNoTrigram = 0xffffffffu;
  // The lastDoc of a template's trigram: it is on no document list.
  static constexpr int32_t kTemplateDoc = -2;

  void TokenizeDocument(Document* d, std::vector<uint32_t>* tokens);
  void ReadTemplates();
  void IndexTemplate(const std::vector<uint32_t>& tokens);
  void IndexDocument(int i, const std::vector<uint32_t>& tokens);
  // Offset in the counters of row i (pair (i, i + 1)).
  size_t RowOffset(size_t i) const;
  template <typename Counter>
  void CountPairs(Counter* counters, size_t rows);
  template <typename Counter>
  void CountPairsByRow(Counter* counters, size_t rows, size_t first, size_t step);
  template <typename Counter>
  void CountPairsByList(Counter* counters, size_t rows);
  template <typename Predicate>
  std::vector<SharedTrigram> FindTrigramsWhere(int d, std::string_view text, Predicate keep) const;
  size_t HomeSlot(uint64_t hash) const;
  uint32_t FindTrigram(uint32_t t1, uint32_t t2, uint32_t t3) const;
  uint32_t FindTrigram(uint32_t t1, uint32_t t2, uint32_t t3, uint64_t hash) const;
  uint32_t FindOrAddTrigram(uint32_t t1, uint32_t t2, uint32_t t3, uint64_t hash);
  void GrowTrigramSlots();
  // Sizes the empty trigram table for the documents' files (see the .cpp).
  void PresizeTrigramSlots();
  void BuildDocumentLists();
  bool ListContains(uint32_t trigram, int doc) const;

  std::vector<std::unique_ptr<Document>> _documents;  // in the order added; owned
  std::vector<std::unique_ptr<Document>> _templates;  // in the order added; owned
  bool _templatesRead;                // the index holds the templates' trigrams
  long long _templateTrigrams;        // distinct trigrams of the templates

  // The trigram index. Each distinct trigram has an entry (its id is the
  // position); the slots are an open-addressing table of hash tag and id + 1.
  ChunkedVector<TrigramEntry> _trigramEntries;
  PopulatedVector<uint64_t> _trigramSlots;
  int _trigramSlotShift;  // 64 - log2(slots): the home slot is hash >> this
  // For each document number, the trigrams whose document lists it was
  // appended to, in order. Together with _readLog this is the index's
  // document lists.
  std::vector<std::vector<uint32_t>> _documentTrigrams;
  std::vector<ReadSegment> _readLog;  // every reading's appends, in time order
  bool _listsAscending;               // every document list is in ascending order

  // The document lists, built by ComputeSimilarities: those of trigram t are
  // _listDocs[_listOffsets[t] .. _listOffsets[t + 1]), in the order appended.
  PopulatedVector<uint32_t> _listOffsets;
  PopulatedVector<int32_t> _listDocs;
  bool _listsBuilt;                   // the two vectors above match the index

  std::vector<uint32_t> _readTokens;  // scratch for ReadDocument: the document's token numbers
  std::vector<uint64_t> _readHashes;  // scratch for IndexDocument: hashes of its trigrams

  // The pair counters: a row per new document i, of the documents after it
  // (i + 1 .. N - 1), rows one after the other, so that pairs stand in pair
  // number order. Sixteen bits when no document has more trigrams than that
  // holds (no count can then exceed it), thirty-two otherwise; one is used.
  size_t _rows;                           // new documents when counted
  bool _narrowCounters;                   // _narrowMatches holds the counts, else _wideMatches
  PopulatedVector<uint16_t> _narrowMatches;
  PopulatedVector<uint32_t> _wideMatches;
  std::vector<int> _countedTrigrams;      // each document's distinct trigrams when counted, side by side for rows
  TokenSet _tokenSet;                 // token numbering shared by all documents
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_DOCUMENTLIST_H_
