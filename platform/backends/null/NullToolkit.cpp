// The null toolkit: answers every question of the controls without a desktop.
#include "platform/backends/null/NullToolkit.h"

#include "platform/backend/Picture.h"

// Stands in for a desktop in the controls' tests. TNullSurface keeps the last caption, frame and
// bounds a control asked for, and logs show and hide requests in steps, so a test can check both
// state and order. TNullToolkit answers every toolkit question with a fixed value: no loop, no
// windows, no pictures, constant text metrics. Its only lookups are in the resource map handed to
// MakeNullToolkit.
void TNullSurface::SetShowing(bool value) {
    showing = value;
    steps.push_back(value ? "show" : "hide");
}

void TNullSurface::Place(int left, int top, int width, int height) {
    // Turns width and height into a right and bottom edge: Place(10, 20, 30, 40) stores Rect(10,
    // 20, 40, 60).
    placed = Rect(left, top, left + width, top + height);
}

namespace {
// Start and Stop do nothing, and MakeTimer drops the callback, so a timer made here never fires.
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

    std::unique_ptr<TControlSurface> MakeControlSurface(TSurfaceEvents& events) override {
        return std::make_unique<TNullSurface>(events);
    }
    std::unique_ptr<TToolkitTimer> MakeTimer(std::function<void()>) override {
        return std::make_unique<TNullTimer>();
    }
    // Shows nothing and returns 0 at once, whatever the entries.
    UINT TrackPopupMenu(HWND, const backend::TMenuEntry&, int, int, TPopupAlignment) override {
        return 0;
    }

    // An exact-name lookup that returns a copy of the text; a name that is not in the map gives
    // nullopt.
    std::optional<AnsiString> EmbeddedFile(const AnsiString& name) override {
        const auto found = resources_.find(name);
        if (found == resources_.end()) return std::nullopt;
        return found->second;
    }
    std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString&) override { return nullptr; }

    // Seven pixels a character, whatever the font: "abc" is 21 wide.
    int TextWidth(const backend::TFontRequest&, const AnsiString& text) override {
        return 7 * static_cast<int>(text.size());
    }
    int LineHeight(const backend::TFontRequest&) override { return 13; }
    std::optional<TRect> WorkArea() override { return std::nullopt; }

  private:
    std::map<AnsiString, AnsiString> resources_;
};
}  // namespace

std::unique_ptr<TToolkit> MakeNullToolkit(std::map<AnsiString, AnsiString> resources) {
    return std::make_unique<TNullToolkit>(std::move(resources));
}
