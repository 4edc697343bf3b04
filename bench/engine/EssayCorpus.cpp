/*
 * Generates a folder of plain-text essays from a seeded random generator, or returns the paths at
 * once when the folder's stamp already matches the options. A vocabulary is built first, then each
 * essay is drawn word by word with low ranks favoured, may have passages overwritten from an
 * earlier essay, and is typeset and written. One generator is passed through all these steps, so
 * adding, dropping or reordering a draw changes everything generated after it.
 */
#include "bench/engine/EssayCorpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace vorbel_bench {

namespace {

const char* const kFunctionWords[] = {
    "the", "of", "and", "to", "a", "in", "is", "that", "it", "was", "for", "on", "are", "as", "with", "his",
    "they", "be", "at", "one", "have", "this", "from", "or", "had", "by", "not", "but", "what", "all", "were",
    "we", "when", "your", "can", "said", "there", "use", "an", "each", "which", "she", "do", "how", "their",
    "if", "will", "up", "other", "about", "out", "many", "then", "them", "these", "so", "some", "her", "would",
    "make", "like", "him", "into", "time", "has", "look", "two", "more", "write", "go", "see", "number", "no",
    "way", "could", "people", "my", "than", "first", "water", "been", "call", "who", "its", "now", "find",
    "long", "down", "day", "did", "get", "come", "made", "may", "part", "over", "new", "also", "because",
    "between", "however", "therefore", "although", "during", "through", "without", "against", "while",
};

const char* const kOnsets[] = {"b", "c", "d", "f", "g", "h", "l", "m", "n", "p", "r", "s", "t", "v", "w",
                               "br", "cr", "dr", "pl", "st", "tr", "sh", "ch", "th", "gr"};
const char* const kVowels[] = {"a", "e", "i", "o", "u", "ea", "io", "ou", "ai"};
const char* const kCodas[] = {"", "n", "r", "s", "t", "l", "m", "nd", "st", "ng", "ct", "rt"};

// Function words come first and so take the lowest ranks, which ZipfDraw picks most often. Made-up
// words of one to four syllables fill the rest; repeats among them are kept, and a size below the
// length of the fixed list still returns that whole list.
std::vector<std::string> MakeVocabulary(std::mt19937& random, size_t size) {
  std::vector<std::string> words(std::begin(kFunctionWords), std::end(kFunctionWords));
  std::uniform_int_distribution<int> syllables(1, 4);
  while (words.size() < size) {
    std::string word;
    const int n = syllables(random);
    for (int s = 0; s < n; ++s) {
      word += kOnsets[random() % std::size(kOnsets)];
      word += kVowels[random() % std::size(kVowels)];
      word += kCodas[random() % std::size(kCodas)];
    }
    words.push_back(word);
  }
  return words;
}

// Draws ranks with probability proportional to 1 / (rank + 1).
class ZipfDraw {
 public:
  // Builds running sums scaled to end at 1. For n = 3 they are 1, 1.5 and 1.833, scaled to 0.545,
  // 0.818 and 1; a draw of 0.6 then lands on rank 1, the first sum not below it.
  explicit ZipfDraw(size_t n) : _cumulative(n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) _cumulative[i] = (sum += 1.0 / static_cast<double>(i + 1));
    for (double& c : _cumulative) c /= sum;
  }
  size_t operator()(std::mt19937& random) {
    const double u = std::uniform_real_distribution<double>(0, 1)(random);
    return static_cast<size_t>(std::lower_bound(_cumulative.begin(), _cumulative.end(), u) - _cumulative.begin());
  }

 private:
  std::vector<double> _cumulative;
};

std::vector<std::string> EssayWords(std::mt19937& random, const std::vector<std::string>& vocabulary, ZipfDraw& draw,
                                    int count) {
  std::vector<std::string> words;
  words.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) words.push_back(vocabulary[std::min(draw(random), vocabulary.size() - 1)]);
  return words;
}

std::string Typeset(std::mt19937& random, const std::vector<std::string>& words) {
  std::string text;
  text.reserve(words.size() * 7);
  size_t sentenceLeft = 0;
  int sentencesInParagraph = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (sentenceLeft == 0) {
      // Gives sentences of 8 to 25 words; only the last one of an essay can be shorter.
      sentenceLeft = 8 + random() % 18;
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    text += word;
    --sentenceLeft;
    if (sentenceLeft == 0 || i + 1 == words.size()) {
      text += '.';
      if (++sentencesInParagraph == 5) {
        text += "\n\n";
        sentencesInParagraph = 0;
      } else {
        text += ' ';
      }
    } else {
      text += (random() % 12 == 0) ? ", " : " ";
    }
  }
  text += '\n';
  return text;
}

// A text of the options that shape the corpus, "1000 2500 20261215 0.15" for the defaults. An
// option that changes the essays has to be added here, or an old corpus would be taken for a
// match.
std::string Stamp(const EssayCorpusOptions& o) {
  std::ostringstream s;
  s << o.essays << " " << o.wordsPerEssay << " " << o.seed << " " << o.copyingShare;
  return s.str();
}

}  // namespace

std::vector<std::string> MakeEssayCorpus(const std::string& folder, const EssayCorpusOptions& options) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  for (int i = 0; i < options.essays; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "essay-%05d.txt", i);
    paths.push_back((fs::path(folder) / name).string());
  }
  const fs::path stampFile = fs::path(folder) / ".corpus";
  {
    std::ifstream in(stampFile);
    std::string stamp;
    std::getline(in, stamp);
    // A missing stamp file leaves the string empty, which never equals a stamp, so the corpus is
    // generated.
    if (stamp == Stamp(options)) return paths;
  }
  fs::create_directories(folder);

  std::mt19937 random(options.seed);
  const std::vector<std::string> vocabulary = MakeVocabulary(random, 30000);
  ZipfDraw draw(vocabulary.size());
  std::vector<std::vector<std::string>> essays;
  essays.reserve(static_cast<size_t>(options.essays));
  for (int i = 0; i < options.essays; ++i) {
    std::vector<std::string> words = EssayWords(random, vocabulary, draw, options.wordsPerEssay);
    // The first essay has no earlier one to copy from, and the modulo below needs i above 0.
    if (i > 0 && std::uniform_real_distribution<double>(0, 1)(random) < options.copyingShare) {
      // Copy one to three passages of 50 to 400 words (at most a third of
      // the essay) from an earlier essay.
      const auto& source = essays[random() % static_cast<unsigned>(i)];
      const int passages = 1 + static_cast<int>(random() % 3);
      // With 2500 words a passage has 50 to 400 words; with 90 words both limits become 30, so
      // every passage has exactly 30.
      const size_t most = std::min<size_t>(400, words.size() / 3);
      const size_t least = std::min<size_t>(50, most);
      for (int p = 0; p < passages; ++p) {
        const size_t length = least + random() % (most - least + 1);
        const size_t from = random() % (source.size() - length);
        const size_t to = random() % (words.size() - length);
        // Overwrites words in place, so the essay keeps its length; a later passage may cover part
        // of an earlier one.
        std::copy(source.begin() + static_cast<long>(from), source.begin() + static_cast<long>(from + length),
                  words.begin() + static_cast<long>(to));
      }
    }
    std::ofstream out(paths[static_cast<size_t>(i)], std::ios::binary);
    // Typesetting follows the copying, so a copied passage gets its own sentence breaks, capitals
    // and commas.
    out << Typeset(random, words);
    essays.push_back(std::move(words));
  }
  // Written last, so a first run cut short leaves no stamp and the next call starts again.
  std::ofstream(stampFile) << Stamp(options) << "\n";
  return paths;
}

}  // namespace vorbel_bench
