// Cuts the journal's bytes, as they are read, into its lines: at each line end (CR LF or LF)
// outside quotes, since a quoted field may hold a line break. A line whose quotes do not close
// within a few kilobytes, or whose reading fails after a quoted line break, gives up only its
// first physical line, so that one damaged quote never swallows the lines behind it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class TJournalSplitter {
  public:
    // Takes one line without its line end, `cut` when the file ended in it; answers whether the
    // line could be read.
    using TLineHandler = std::function<bool(std::string_view line, bool cut)>;

    explicit TJournalSplitter(TLineHandler handler) : handler_(std::move(handler)) {}

    void Feed(std::string_view bytes);
    // The end of the file: what is left had no line end.
    void Finish();

  private:
    // Hands on the lines of `text` and answers how much of it they took.
    std::size_t Split(std::string_view text, bool atEnd);
    bool Hand(std::string_view line, bool cut);

    TLineHandler handler_;
    std::string pending_;
};
