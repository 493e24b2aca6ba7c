// The journal's lines, with quoted line breaks kept inside them.
#include "app/history/JournalSplitter.h"

namespace {
// No field the writer makes comes near this; a longer line is a quote left open.
constexpr std::size_t longestLine = 4096;

// The position of the line end that ends the line beginning at `from`, honouring quotes, or npos
// when `text` ends first.
std::size_t QuotedLineEnd(std::string_view text, std::size_t from) {
    bool quoted = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;  // a doubled quote inside quotes toggles twice
        } else if (c == '\n' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}
}  // namespace

bool TJournalSplitter::Hand(std::string_view line, bool cut) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return handler_(line, cut);
}

std::size_t TJournalSplitter::Split(std::string_view text, bool atEnd) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) {
            if (!atEnd) break;
            if (text.find('"', at) == std::string_view::npos || text.size() - at <= longestLine) {
                Hand(text.substr(at), true);
                return text.size();
            }
        }
        const std::string_view physical = text.substr(at, newline - at);
        if (physical.find('"') == std::string_view::npos) {
            Hand(physical, false);
            at = newline + 1;
            continue;
        }
        const std::size_t end = QuotedLineEnd(text, at);
        if (end == std::string_view::npos && !atEnd && text.size() - at <= longestLine) break;
        if (end == std::string_view::npos || end - at > longestLine) {
            if (newline == std::string_view::npos) {
                Hand(text.substr(at), true);
                return text.size();
            }
            Hand(physical, false);
            at = newline + 1;
            continue;
        }
        // A line that spans physical lines and cannot be read gives up only its first one.
        const bool read = Hand(text.substr(at, end - at), false);
        at = read || end == newline ? end + 1 : newline + 1;
    }
    return at;
}

void TJournalSplitter::Feed(std::string_view bytes) {
    if (pending_.empty()) {
        const std::size_t used = Split(bytes, false);
        pending_.assign(bytes.substr(used));
        return;
    }
    pending_.append(bytes);
    const std::size_t used = Split(pending_, false);
    pending_.erase(0, used);
}

void TJournalSplitter::Finish() {
    Split(pending_, true);
    pending_.clear();
}
