// Asks the installed input dialog.
#include "platform/controls/Dialogs.h"

#include "platform/backend/Dialogs.h"
#include "platform/controls/Forms.h"

TSeam<TInputQuery>& InputQuerySeam() {
    static TSeam<TInputQuery> seam;
    return seam;
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    // Once the program's end has begun no dialog opens, and one that the end closed counts as
    // cancelled, whatever was typed.
    const TInputQuery& query = InputQuerySeam().Get();
    if (!query || Application.Terminated()) return false;
    AnsiString answer = value;
    if (!query(caption, prompt, answer) || Application.Terminated()) return false;
    value = answer;
    return true;
}
