// Holds the installed input dialog.
#include "platform/Dialogs.h"

#include <utility>

#include "platform/Forms.h"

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
    // Once the program's end has begun no dialog opens, and one that the end closed counts as
    // cancelled, whatever was typed.
    if (!Query() || Application.Terminated()) return false;
    AnsiString answer = value;
    if (!Query()(caption, prompt, answer) || Application.Terminated()) return false;
    value = answer;
    return true;
}
