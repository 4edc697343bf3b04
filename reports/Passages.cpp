#include "reports/Passages.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <set>
#include <unordered_map>

#include "engine/Assert.h"

namespace vorbel {
namespace {

struct TrigramKey {
  unsigned int t1, t2, t3;
  bool operator==(const TrigramKey&) const = default;
};

struct TrigramKeyHash {
  size_t operator()(const TrigramKey& k) const {
    uint64_t h = k.t1 * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) + k.t2 * 0xBF58476D1CE4E5B9ull;
    h ^= (h >> 31) + k.t3 * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 32));
  }
};

// One document's shared trigrams as small numbers, with its runs.
struct Sequence {
  std::vector<int> ids;     // the trigram of each occurrence; equal trigrams, equal ids
  std::vector<int> runEnd;  // for each occurrence, the index just after its run
};

Sequence MakeSequence(const std::vector<SharedTrigram>& trigrams,
                      std::unordered_map<TrigramKey, int, TrigramKeyHash>* ids) {
  Sequence sequence;
  const size_t n = trigrams.size();
  sequence.ids.resize(n);
  sequence.runEnd.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const SharedTrigram& t = trigrams[k];
    sequence.ids[k] = ids->try_emplace(TrigramKey{t.t1, t.t2, t.t3}, static_cast<int>(ids->size())).first->second;
  }
  for (size_t k = n; k-- > 0;) {
    // The next trigram of the document starts at this one's second token;
    // only then are the two neighbours in the document's trigram sequence.
    const bool followed = k + 1 < n && trigrams[k + 1].start == trigrams[k].secondStart &&
                          trigrams[k + 1].t1 == trigrams[k].t2 && trigrams[k + 1].t2 == trigrams[k].t3;
    sequence.runEnd[k] = followed ? sequence.runEnd[k + 1] : static_cast<int>(k + 1);
  }
  return sequence;
}

// A suffix automaton of a document's runs read backwards, runs apart by a
// separator no trigram matches. Reading a sequence backwards from the start
// state follows it exactly when the sequence occurs in one of the runs, so
// the longest match starting at every position of the other document costs
// one step per position, however often trigrams repeat.
class ReversedRuns {
 public:
  explicit ReversedRuns(const Sequence& target) {
    const size_t n = target.ids.size();
    _states.reserve(2 * n + 2);
    _next.reserve(3 * n + 2);
    _states.push_back(State{0, -1, -1});
    _symbols.emplace_back();
    for (size_t k = n; k-- > 0;) {
      Extend(target.ids[k], static_cast<int>(k));
      const bool runStart = k == 0 || target.runEnd[k - 1] == static_cast<int>(k);
      if (runStart && k > 0) Extend(kSeparator, -1);
    }
    // An occurrence ends wherever one of the longer strings of the same
    // class ends: the latest end of each state is the latest of its own and
    // of every state whose suffix link leads to it.
    std::vector<int> order(_states.size());
    for (size_t s = 0; s < order.size(); ++s) order[s] = static_cast<int>(s);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return _states[a].len > _states[b].len; });
    for (int s : order) {
      const int link = _states[s].link;
      if (link >= 0) _states[link].lastEnd = std::max(_states[link].lastEnd, _states[s].lastEnd);
    }
  }

  // The state reached from state by symbol, or -1.
  int Go(int state, int symbol) const {
    const auto found = _next.find(Edge(state, symbol));
    return found == _next.end() ? -1 : found->second;
  }
  int Length(int state) const { return _states[state].len; }
  int Link(int state) const { return _states[state].link; }
  // The earliest place, in the document's order, where the sequence that
  // leads from the start to state begins.
  int EarliestStart(int state) const { return _positions[static_cast<size_t>(_states[state].lastEnd)]; }

 private:
  static constexpr int kSeparator = -1;
  struct State {
    int len;      // the longest string of the state
    int link;     // suffix link; -1 for the start
    int lastEnd;  // the latest end, in reading backwards, of its strings
  };

  static uint64_t Edge(int state, int symbol) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(state)) << 32) | static_cast<uint32_t>(symbol);
  }
  void AddEdge(int from, int symbol, int to) {
    _next[Edge(from, symbol)] = to;
    _symbols[static_cast<size_t>(from)].push_back(symbol);
  }

  // Appends symbol, which stands for the occurrence at forward position
  // (-1 for a separator).
  void Extend(int symbol, int position) {
    const int end = static_cast<int>(_positions.size());
    _positions.push_back(position);
    const int current = static_cast<int>(_states.size());
    _states.push_back(State{_states[_last].len + 1, 0, end});
    _symbols.emplace_back();
    int p = _last;
    while (p != -1 && Go(p, symbol) < 0) {
      AddEdge(p, symbol, current);
      p = _states[p].link;
    }
    if (p != -1) {
      const int q = Go(p, symbol);
      if (_states[p].len + 1 == _states[q].len) {
        _states[current].link = q;
      } else {
        const int clone = static_cast<int>(_states.size());
        _states.push_back(State{_states[p].len + 1, _states[q].link, -1});
        _symbols.emplace_back();
        for (int s : _symbols[static_cast<size_t>(q)]) AddEdge(clone, s, Go(q, s));
        while (p != -1 && Go(p, symbol) == q) {
          _next[Edge(p, symbol)] = clone;
          p = _states[p].link;
        }
        _states[q].link = clone;
        _states[current].link = clone;
      }
    }
    _last = current;
  }

  std::vector<State> _states;
  std::unordered_map<uint64_t, int> _next;  // transitions by (state, symbol)
  std::vector<std::vector<int>> _symbols;   // each state's transition symbols, for cloning
  std::vector<int> _positions;              // forward position of each symbol read
  int _last = 0;                            // the state of the whole string read
};

struct Piece {
  int source;  // first trigram in the document tiled
  int target;  // first trigram in the other document
  int length;  // trigrams
};

// Tiles the unassigned occurrences of source, longest first, with matches in
// the runs of target (see the header).
std::vector<Piece> Tile(const Sequence& source, std::vector<char> assigned, const ReversedRuns& target) {
  const int n = static_cast<int>(source.ids.size());
  // The longest match starting at each position, not leaving its run.
  std::vector<int> longest(static_cast<size_t>(n), 0);
  int state = 0, length = 0;
  for (int j = n - 1; j >= 0; --j) {
    if (source.runEnd[static_cast<size_t>(j)] == j + 1) state = 0, length = 0;
    const int symbol = source.ids[static_cast<size_t>(j)];
    while (state != 0 && target.Go(state, symbol) < 0) {
      state = target.Link(state);
      length = target.Length(state);
    }
    const int next = target.Go(state, symbol);
    if (next >= 0) {
      state = next;
      ++length;
    } else {
      length = 0;
    }
    longest[static_cast<size_t>(j)] = length;
  }

  // Keys only shrink as neighbours are assigned, so a popped key that is
  // still right is the longest match left; a stale one goes back shorter.
  using Entry = std::pair<int, int>;  // (length, -position): longest, then earliest
  std::priority_queue<Entry> queue;
  std::set<int> blockStarts;  // where each stretch of assigned positions starts
  for (int j = 0; j < n; ++j) {
    if (assigned[static_cast<size_t>(j)]) {
      if (j == 0 || !assigned[static_cast<size_t>(j - 1)]) blockStarts.insert(j);
    } else if (longest[static_cast<size_t>(j)] > 0) {
      queue.emplace(longest[static_cast<size_t>(j)], -j);
    }
  }
  std::vector<Piece> pieces;
  while (!queue.empty()) {
    const auto [key, negative] = queue.top();
    queue.pop();
    const int j = -negative;
    if (assigned[static_cast<size_t>(j)]) continue;
    const auto block = blockStarts.lower_bound(j);
    const int room = block == blockStarts.end() ? n - j : *block - j;
    const int now = std::min(longest[static_cast<size_t>(j)], room);
    if (now < key) {
      queue.emplace(now, -j);
      continue;
    }
    int where = 0;
    for (int k = j + now - 1; k >= j; --k) where = target.Go(where, source.ids[static_cast<size_t>(k)]);
    VORBEL_ASSERT(where > 0, "a match found is in the target");
    pieces.push_back(Piece{j, target.EarliestStart(where), now});
    std::fill(assigned.begin() + j, assigned.begin() + j + now, 1);
    blockStarts.insert(j);
  }
  return pieces;
}

PassageSide Side(const std::vector<SharedTrigram>& trigrams, int first, int length) {
  return PassageSide{first, trigrams[static_cast<size_t>(first)].start,
                     trigrams[static_cast<size_t>(first + length - 1)].end};
}

}  // namespace

namespace {

// Sixteen colours, each dark enough to read on white as ordinary text
// (contrast 4.5:1 or more), none greyish (a passage must not read as plain
// or given text), no yellow (which marks a searched trigram), and each far
// from every other to normal sight and to each of the three common kinds of
// colour blindness. Blue first: a pair with one passage shows it bold blue.
// In this order each colour is also far from the two before it, so
// neighbouring passages differ most.
constexpr PassageRgb kPassagePalette[] = {
    {0, 0, 255},    {153, 0, 51},   {102, 34, 119}, {187, 51, 221}, {68, 0, 153},  {187, 85, 17},
    {0, 68, 34},    {170, 34, 255}, {85, 119, 170}, {221, 0, 102},  {85, 68, 0},   {119, 17, 204},
    {170, 51, 136}, {85, 68, 170},  {136, 102, 51}, {136, 0, 85},
};

}  // namespace

int CountPassageColours() { return static_cast<int>(sizeof kPassagePalette / sizeof kPassagePalette[0]); }

PassageRgb PassageColour(int k) { return kPassagePalette[k % CountPassageColours()]; }

Passages FindPassages(const std::vector<SharedTrigram>& first, const std::vector<SharedTrigram>& second) {
  std::unordered_map<TrigramKey, int, TrigramKeyHash> ids;
  ids.reserve(first.size());
  const Sequence a = MakeSequence(first, &ids);
  const Sequence b = MakeSequence(second, &ids);

  Passages result;
  std::vector<char> secondCovered(second.size(), 0);
  {
    const ReversedRuns runsOfB(b);
    for (const Piece& p : Tile(a, std::vector<char>(first.size(), 0), runsOfB)) {
      result.passages.push_back(Passage{Side(first, p.source, p.length), Side(second, p.target, p.length), p.length});
      std::fill(secondCovered.begin() + p.target, secondCovered.begin() + p.target + p.length, 1);
    }
  }
  if (std::find(secondCovered.begin(), secondCovered.end(), 0) != secondCovered.end()) {
    const ReversedRuns runsOfA(a);
    for (const Piece& p : Tile(b, std::move(secondCovered), runsOfA)) {
      result.passages.push_back(Passage{Side(first, p.target, p.length), Side(second, p.source, p.length), p.length});
    }
  }
  std::sort(result.passages.begin(), result.passages.end(), [](const Passage& x, const Passage& y) {
    if (x.trigrams != y.trigrams) return x.trigrams > y.trigrams;
    if (x.first.begin != y.first.begin) return x.first.begin < y.first.begin;
    return x.second.begin < y.second.begin;
  });

  result.firstOwners.assign(first.size(), -1);
  result.secondOwners.assign(second.size(), -1);
  for (size_t i = 0; i < result.passages.size(); ++i) {
    const Passage& p = result.passages[i];
    for (int k = 0; k < p.trigrams; ++k) {
      int& one = result.firstOwners[static_cast<size_t>(p.first.firstTrigram + k)];
      if (one < 0) one = static_cast<int>(i);
      int& other = result.secondOwners[static_cast<size_t>(p.second.firstTrigram + k)];
      if (other < 0) other = static_cast<int>(i);
    }
  }
  return result;
}

}  // namespace vorbel
