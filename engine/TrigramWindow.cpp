/*
 * Defines only the constructor, which moves the reader into the window.
 */
#include "engine/TrigramWindow.h"

namespace vorbel {

TrigramWindow::TrigramWindow(std::unique_ptr<TokenReader> reader) : _reader(std::move(reader)) {}

}  // namespace vorbel
