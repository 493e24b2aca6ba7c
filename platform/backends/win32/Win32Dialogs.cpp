// The input query, the login prompt and the error box over Win32: dialogs from templates made
// in memory (DialogBoxIndirectParamW) and the message box, the text converted from and to
// Windows-1252.
#include "platform/backends/win32/Win32Dialogs.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/os/win32/Win32Text.h"

namespace {
// The standard controls' class atoms, as a dialog template names them.
constexpr WORD buttonClass = 0x0080;
constexpr WORD editClass = 0x0081;
constexpr WORD staticClass = 0x0082;
constexpr std::size_t fieldLength = 255;

// A dialog template in memory: the header, then each item, each aligned as the format asks.
class TTemplate {
  public:
    TTemplate(const std::wstring& caption, short width, short height, int items) {
        DLGTEMPLATE header{};
        header.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        header.cdit = static_cast<WORD>(items);
        header.cx = width;
        header.cy = height;
        Put(&header, sizeof header);
        PutWord(0);  // no menu
        PutWord(0);  // the standard dialog class
        PutText(caption);
        PutWord(8);  // the font's size in points, then its name
        PutText(L"MS Shell Dlg");
    }

    void Add(WORD windowClass, const std::wstring& text, int id, DWORD style, short x, short y,
             short cx, short cy) {
        Align(4);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = static_cast<WORD>(id);
        Put(&item, sizeof item);
        PutWord(0xFFFF);
        PutWord(windowClass);
        PutText(text);
        PutWord(0);  // no creation data
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void Put(const void* data, std::size_t size) {
        const auto* from = static_cast<const WORD*>(data);
        words_.insert(words_.end(), from, from + size / sizeof(WORD));
    }
    void PutWord(WORD word) { words_.push_back(word); }
    void PutText(const std::wstring& text) {
        for (wchar_t c : text) PutWord(static_cast<WORD>(c));
        PutWord(0);
    }
    void Align(std::size_t bytes) {
        while (words_.size() * sizeof(WORD) % bytes) PutWord(0);
    }

    // Words keep the template aligned to 2 bytes; DWORD alignment is counted from its start,
    // which the vector's allocation aligns further.
    std::vector<WORD> words_;
};

std::wstring FieldText(HWND dialog, int id) {
    const HWND field = GetDlgItem(dialog, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), text.size())));
    return text;
}

void ClearField(HWND dialog, int id) {
    SetDlgItemTextW(dialog, id, L"");
}

template <class T>
T& StateOf(HWND dialog) {
    return *reinterpret_cast<T*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

struct TLineState {
    const std::wstring& value;
    std::size_t maxLength;
    std::optional<std::wstring> answer;
};

INT_PTR CALLBACK LineProcedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const auto& state = *reinterpret_cast<TLineState*>(lParam);
        SendDlgItemMessageW(dialog, win32::LineFieldId, EM_LIMITTEXT, state.maxLength, 0);
        SetDlgItemTextW(dialog, win32::LineFieldId, state.value.c_str());
        SetFocus(GetDlgItem(dialog, win32::LineFieldId));
        SendDlgItemMessageW(dialog, win32::LineFieldId, EM_SETSEL, 0, -1);
        return FALSE;  // the focus is set
    }
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK)
            StateOf<TLineState>(dialog).answer = FieldText(dialog, win32::LineFieldId);
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

struct TCredentials {
    std::wstring UserName;
    std::wstring Password;
};

struct TCredentialsState {
    std::optional<TCredentials> answer;
};

INT_PTR CALLBACK CredentialsProcedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, win32::UserNameFieldId, EM_LIMITTEXT, 255, 0);
        SendDlgItemMessageW(dialog, win32::PasswordFieldId, EM_LIMITTEXT, 255, 0);
        SetFocus(GetDlgItem(dialog, win32::UserNameFieldId));
        return FALSE;  // the focus is set
    }
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            StateOf<TCredentialsState>(dialog).answer =
                TCredentials{FieldText(dialog, win32::UserNameFieldId),
                             FieldText(dialog, win32::PasswordFieldId)};
        }
        // No copy of the password stays in the field's memory.
        ClearField(dialog, win32::PasswordFieldId);
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void AddButtons(TTemplate& dialog, short right, short y) {
    dialog.Add(buttonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, right - 104, y, 50, 14);
    dialog.Add(buttonClass, L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, right - 50, y, 50, 14);
}

// A modal dialog centred on the screen with the prompt above a one-line field that holds
// `value` all selected and takes at most `maxLength` characters. The text in the field for OK,
// nothing for Cancel or Esc.
std::optional<std::wstring> AskLine(const std::wstring& caption, const std::wstring& prompt,
                                    const std::wstring& value, std::size_t maxLength) {
    TTemplate dialog(caption, 200, 62, 4);
    dialog.Add(staticClass, prompt, -1, SS_LEFT | SS_NOPREFIX, 7, 7, 186, 9);
    dialog.Add(editClass, L"", win32::LineFieldId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 19,
               186, 12);
    AddButtons(dialog, 193, 41);
    TLineState state{value, maxLength, std::nullopt};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), nullptr, LineProcedure,
                            reinterpret_cast<LPARAM>(&state));
    return state.answer;
}

// A modal dialog owned by `owner` with `text` above a user name field and a masked password
// field. What was typed for OK, nothing for Cancel or Esc; the fields are emptied on closing.
std::optional<TCredentials> AskCredentials(HWND owner, const std::wstring& caption,
                                           const std::wstring& text) {
    TTemplate dialog(caption, 220, 90, 7);
    dialog.Add(staticClass, text, -1, SS_LEFT | SS_NOPREFIX, 7, 7, 206, 18);
    dialog.Add(staticClass, L"&User name:", -1, SS_LEFT, 7, 32, 50, 9);
    dialog.Add(editClass, L"", win32::UserNameFieldId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60,
               30, 153, 12);
    dialog.Add(staticClass, L"&Password:", -1, SS_LEFT, 7, 50, 50, 9);
    dialog.Add(editClass, L"", win32::PasswordFieldId,
               ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 60, 48, 153, 12);
    AddButtons(dialog, 213, 69);
    TCredentialsState state;
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, CredentialsProcedure,
                            reinterpret_cast<LPARAM>(&state));
    return state.answer;
}

// Overwrites the characters of text where they are, then empties it.
void Wipe(std::wstring& text) {
    SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}
}  // namespace

TInputQuery MakeWin32InputQuery() {
    return [](const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
        // A longer value (an address from the command line) is shown and kept whole.
        const std::wstring preset = ToWide(value);
        const auto answer =
            AskLine(ToWide(caption), ToWide(prompt), preset, std::max(fieldLength, preset.size()));
        if (!answer) return false;
        value = FromWide(*answer);
        return true;
    };
}

TLoginPrompt MakeWin32LoginPrompt() {
    return [](HWND owner, const AnsiString& host) -> std::optional<TLogin> {
        auto credentials = AskCredentials(
            owner, L"Router login",
            ToWide("The router at " + host + " asks for a user name and a password."));
        if (!credentials) return std::nullopt;
        TLogin login{FromWide(credentials->UserName), FromWide(credentials->Password)};
        Wipe(credentials->Password);
        return login;
    };
}

TErrorBox MakeWin32ErrorBox() {
    return [](const AnsiString& caption, const AnsiString& message) {
        MessageBoxW(nullptr, ToWide(message).c_str(), ToWide(caption).c_str(),
                    MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    };
}
