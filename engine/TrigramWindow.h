// The sliding window of the last three tokens of one reading of a text.
//
// A document's own reading (which numbers new token texts) and the read-only
// re-reading used to find shared passages both step through a text with this
// window, so the two always see the same tokens at the same positions.
#ifndef VORBEL_ENGINE_TRIGRAMWINDOW_H_
#define VORBEL_ENGINE_TRIGRAMWINDOW_H_

#include <memory>

#include "engine/Assert.h"
#include "engine/TokenReader.h"
#include "engine/TokenSet.h"

namespace vorbel {

class TrigramWindow {
 public:
  // Takes ownership of reader. Nothing is read yet.
  explicit TrigramWindow(std::unique_ptr<TokenReader> reader);

  TrigramWindow(const TrigramWindow&) = delete;
  TrigramWindow& operator=(const TrigramWindow&) = delete;

  // Advances the window by one token; true when a new token was read. A text
  // new to tokenSet is entered in it.
  bool ReadTrigram(TokenSet* tokenSet) { return Advance() && Store(_reader->GetToken(tokenSet)); }

  // Like ReadTrigram(TokenSet*), but a text tokenSet does not know gets
  // TokenSet::kUnknownToken and the set is never changed.
  bool ReadTrigram(const TokenSet& tokenSet) { return Advance() && Store(_reader->FindToken(tokenSet)); }

  // Token number i of the current trigram, 0 the oldest.
  unsigned int GetToken(int i) const {
    VORBEL_ASSERT(i >= 0 && i <= 2, "i>=0 && i<=2");
    return _tokens[i];
  }
  int GetTrigramStart() const { return _tokenStarts[0]; }
  int GetTrigramStart(int i) const {
    VORBEL_ASSERT(i >= 0 && i <= 2, "i>=0 && i<=2");
    return _tokenStarts[i];
  }
  // Position just after the newest token: the end of the current trigram.
  int GetTrigramEnd() const { return _reader->GetTokenEnd(); }

 private:
  bool Advance() {
    _tokens[0] = _tokens[1];
    _tokens[1] = _tokens[2];
    _tokenStarts[0] = _tokenStarts[1];
    _tokenStarts[1] = _tokenStarts[2];
    return _reader->ReadToken();
  }
  bool Store(unsigned int token) {
    _tokens[2] = token;
    _tokenStarts[2] = _reader->GetTokenStart();
    return true;
  }

  std::unique_ptr<TokenReader> _reader;  // the reading's token reader, owned
  unsigned int _tokens[3] = {0, 0, 0};   // token numbers of the current trigram, oldest first
  int _tokenStarts[3] = {0, 0, 0};       // start positions of those tokens
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_TRIGRAMWINDOW_H_
