// Holds the installed input dialog.
#include "platform/Dialogs.h"

#include <utility>

namespace {
TInputQuery& Query() {
    static TInputQuery query;
    return query;
}
}  // namespace

TInputQuery UseInputQuery(TInputQuery query) {
    std::swap(Query(), query);
    return query;
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    if (!Query()) return false;
    return Query()(caption, prompt, value);
}
