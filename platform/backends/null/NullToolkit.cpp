// The null toolkit: answers every question of the controls without a desktop.
#include "platform/backends/null/NullToolkit.h"

#include "platform/backend/Picture.h"

void TNullSurface::SetShowing(bool value) {
    showing = value;
    steps.push_back(value ? "show" : "hide");
}

void TNullSurface::Place(int left, int top, int width, int height) {
    placed = Rect(left, top, left + width, top + height);
}

namespace {
class TNullTimer : public TToolkitTimer {
  public:
    void Start(long) override {}
    void Stop() override {}
};

class TNullToolkit : public TToolkit {
  public:
    explicit TNullToolkit(std::map<AnsiString, AnsiString> resources)
        : resources_(std::move(resources)) {}

    AnsiString ProgramName() override { return "null"; }
    void Start() override {}
    void Stop() override {}
    void RunMessageLoop() override {}
    void QuitMessageLoops() override {}
    void ProcessMessages() override {}
    HWND ApplicationWindow(const AnsiString&) override { return nullptr; }
    bool EndingForTheSession() override { return false; }

    std::unique_ptr<TControlSurface> MakeControlSurface(TControl& control) override {
        return std::make_unique<TNullSurface>(control);
    }
    std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()>) override {
        return std::make_unique<TNullTimer>();
    }
    HWND MakeCommandWindow(std::function<void(UINT)>) override { return nullptr; }
    void FreeCommandWindow(HWND) override {}
    void PostCommand(HWND, UINT) override {}
    UINT TrackPopupMenu(HWND, const TMenuItem&, int, int, TPopupAlignment) override { return 0; }

    std::optional<AnsiString> FindResource(const AnsiString& name) override {
        const auto found = resources_.find(name);
        if (found == resources_.end()) return std::nullopt;
        return found->second;
    }
    std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString&) override { return nullptr; }
    std::shared_ptr<const TPicture> DecodeIcon(const AnsiString&) override { return nullptr; }
    HICON LoadIcon(const AnsiString&) override { return nullptr; }

    HFONT NewFontHandle(const LOGFONT&) override { return nullptr; }
    void FreeFontHandle(HFONT) override {}
    const LOGFONT* FontHandleRequest(HFONT) override { return nullptr; }
    int TextWidth(const LOGFONT&, const AnsiString& text) override {
        return 7 * static_cast<int>(text.size());
    }
    int LineHeight(const LOGFONT&) override { return 13; }
    std::optional<TRect> WorkArea() override { return std::nullopt; }

  private:
    std::map<AnsiString, AnsiString> resources_;
};
}  // namespace

std::unique_ptr<TToolkit> MakeNullToolkit(std::map<AnsiString, AnsiString> resources) {
    return std::make_unique<TNullToolkit>(std::move(resources));
}
