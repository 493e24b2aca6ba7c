// The program file as Explorer and the loader read it: the version resource with the project's
// version and the licence's copyright line, and the manifest, read by the system's own
// activation contexts: per-monitor DPI awareness with its fallback, the common controls of
// version 6, Windows 10 and 11, the user's own rights.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "BuildConfig.h"

namespace {
// Path of the built program from the build configuration; the version resource, the activation
// context and the manifest text are all read from this file.
const std::wstring Program = ZELMAR_PROGRAM;

// Copies each char into one wchar_t, so the result matches only for ASCII text; any byte above 127
// would not become the matching UTF-16 character.
std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Returns the first line that begins with `start`, or an empty string when no line does or the
// file cannot be opened; the caller treats empty as failure.
std::string FirstLineStarting(const char* path, const std::string& start) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, start.size(), start) == 0) return line;
    }
    return {};
}

class TVersionInfo {
  public:
    // A size of 0 means the file has no version resource or cannot be read; the `&&` then skips
    // GetFileVersionInfoW and `loaded_` stays false.
    explicit TVersionInfo(const std::wstring& file) {
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
        data_.resize(size);
        loaded_ = size && GetFileVersionInfoW(file.c_str(), 0, size, data_.data());
    }
    bool Loaded() const { return loaded_; }
    // Looks names up in one fixed string table only; a missing name or an empty value gives an
    // empty string, which then fails the comparison in the test.
    std::wstring String(const std::wstring& name) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) return {};
        return static_cast<const wchar_t*>(value);  // counted with its NUL
    }
    // Returns an all-zero block when the root entry is missing or shorter than the structure, so
    // the test fails on `dwSignature` rather than reading past the data.
    VS_FIXEDFILEINFO Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        VS_FIXEDFILEINFO fixed{};
        if (VerQueryValueW(data_.data(), L"\\", &value, &length) && length >= sizeof fixed) {
            fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
        }
        return fixed;
    }
    // The length comes back in bytes, so dividing by sizeof(DWORD) gives the number of entries; a
    // missing block gives an empty vector.
    std::vector<DWORD> Translations() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length))
            return {};
        const auto* words = static_cast<const DWORD*>(value);
        return std::vector<DWORD>(words, words + length / sizeof(DWORD));
    }

  private:
    std::vector<char> data_;
    bool loaded_ = false;
};

// The program's activation context, made from its manifest as the loader makes it.
class TProgramContext {
  public:
    // Builds the context from the manifest resource with ID 1 inside the program file; on failure
    // CreateActCtxW returns INVALID_HANDLE_VALUE, which the destructor skips and the test asserts
    // against.
    TProgramContext() {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = Program.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        context_ = CreateActCtxW(&request);
    }
    ~TProgramContext() {
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }
    TProgramContext(const TProgramContext&) = delete;
    TProgramContext& operator=(const TProgramContext&) = delete;
    HANDLE Handle() const { return context_; }
    // A failed query, including a setting the manifest does not have, gives "(none)", so a
    // mismatch shows up as a readable value in the test output.
    std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context_, space, name, value, ARRAYSIZE(value), &written)) {
            return L"(none)";
        }
        return value;
    }

  private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

// Loads the program as a data file, so none of its code runs, and copies the resource bytes before
// FreeLibrary because the locked pointer is valid only while the module is loaded.
std::string ManifestText() {
    const HMODULE module = LoadLibraryExW(Program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string text;
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const void* bytes = LockResource(LoadResource(module, found));
        if (bytes) text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}
}  // namespace

TEST(Win32Program, VersionResourceTellsTheProjectsVersionAndTheLicencesCopyright) {
    const TVersionInfo info(Program);
    ASSERT_TRUE(info.Loaded()) << "no version resource";
    const std::wstring version = Widened(ZelmarVersion);
    EXPECT_EQ(info.String(L"ProductVersion"), version);
    // FileVersion has a fourth part, always ".0", after the project's three.
    EXPECT_EQ(info.String(L"FileVersion"), version + L".0");
    EXPECT_EQ(info.String(L"ProductName"), L"Zelmar Connection Status");
    EXPECT_EQ(info.String(L"FileDescription"), L"Zelmar Connection Status");
    EXPECT_EQ(info.String(L"OriginalFilename"), L"zelmar-status.exe");
    const std::string copyright = FirstLineStarting(ZELMAR_LICENSE, "Copyright ");
    ASSERT_FALSE(copyright.empty());
    EXPECT_EQ(info.String(L"LegalCopyright"), Widened(copyright));
    EXPECT_EQ(info.Translations(), std::vector<DWORD>{MAKELONG(0x0409, 1200)});

    // The numbers Explorer shows, four parts, the same as the text.
    unsigned major = 0, minor = 0, patch = 0;
    // sscanf returns the number of fields it filled; for example "1.4.2" gives 3, with major 1,
    // minor 4, patch 2.
    ASSERT_EQ(std::sscanf(ZelmarVersion, "%u.%u.%u", &major, &minor, &patch), 3);
    const VS_FIXEDFILEINFO fixed = info.Fixed();
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // MAKELONG puts its first argument in the low word, so for 1.4.2 the MS half is (1 << 16) | 4
    // and the LS half is (2 << 16) | 0, the zero being the ".0" of the text.
    EXPECT_EQ(fixed.dwFileVersionMS, MAKELONG(minor, major));
    EXPECT_EQ(fixed.dwFileVersionLS, MAKELONG(0, patch));
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(Win32Program, ManifestIsReadAsWindowsReadsIt) {
    const TProgramContext context;
    ASSERT_NE(context.Handle(), INVALID_HANDLE_VALUE)
        << "the system refuses the manifest: " << GetLastError();
    // Per monitor, version 2, where Windows offers it; per monitor where it knows only that; and
    // where it knows neither, the system's one DPI ("true").
    EXPECT_EQ(
        context.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(
        context.Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        L"true/pm");

    // The dialogs' controls come from the common controls of version 6, which the system keeps
    // as an assembly of their own.
    ULONG_PTR cookie = 0;
    // While the context is active the loader resolves comctl32.dll through the manifest's
    // dependency; it is deactivated straight after the load so that the rest of the thread is
    // unaffected.
    ASSERT_TRUE(ActivateActCtx(context.Handle(), &cookie));
    const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    DeactivateActCtx(0, cookie);
    ASSERT_TRUE(controls);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(controls, path, MAX_PATH);
    FreeLibrary(controls);
    std::wstring folder = path;
    // Lower-cased because Windows paths ignore case; finding the side-by-side folder of version 6
    // shows that the manifest, and no other copy, chose the library.
    for (wchar_t& c : folder) c = static_cast<wchar_t>(towlower(c));
    EXPECT_NE(folder.find(L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos)
        << "comctl32.dll from " << std::string(folder.begin(), folder.end());

    const std::string text = ManifestText();
    // The manifest's own version has four parts, the project's version plus ".0", the same as
    // FileVersion.
    const std::string version = std::string(ZelmarVersion) + ".0";
    EXPECT_NE(text.find("name=\"zelmar-status\" version=\"" + version + "\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
              std::string::npos)
        << "Windows 10 and 11";
    EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}
