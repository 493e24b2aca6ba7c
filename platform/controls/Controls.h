// Visual controls: position and size inside a parent, alignment and anchors, visibility,
// caption, colour and font, painting and the mouse. Each control is backed by a window of the
// backend that it owns (platform/backend/ControlSurface.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/Canvas.h"
#include "platform/core/Classes.h"

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TWinControl;
class TControlSurface;
class TSurfaceEvents;

class TControl : public TComponent {
    ZELMAR_CLASS(TControl)
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    // Position in the parent's client area (on the screen for a form) and size. The values
    // change at once; an aligned control's parent then lays its children out again.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // The drawing area, from 0, 0.
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int value) { SetWidth(value); }
    virtual void SetClientHeight(int value) { SetHeight(value); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value) { anchors_ = value; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // Caption and Text are one string.
    const AnsiString& Caption() const { return caption_; }
    virtual void SetCaption(const AnsiString& value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() const { return font_.get(); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    // Painting: Paint draws on Canvas while the toolkit paints the control.
    TCanvas* Canvas() const { return canvas_.get(); }
    virtual void Paint();
    // Asks for a paint later; Repaint paints now.
    void Invalidate();
    void Repaint();
    void BringToFront();

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // What the toolkit reports, in the control's client coordinates. A control that takes a
    // press keeps the mouse until the last button is released.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();

    void SetParentComponent(TComponent* parent) override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;
    TPersistent* PropertyObject(const AnsiString& name) override;

    // The backend's window.
    TControlSurface& Surface() const { return *surface_; }
    // The window system moved or resized a top-level window itself: takes the new values over
    // without moving the window again.
    void BoundsFromWindow(int ALeft, int ATop, int AWidth, int AHeight);

  protected:
    // A change of size, after the new values are in place.
    virtual void Resized(int oldWidth, int oldHeight);
    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    // Applies the visibility to the backend's window (a form adds its own steps).
    virtual void UpdateShowing();
    bool ShowingWanted() const;

  private:
    friend class TWinControl;
    // The window's geometry and parent follow the control's.
    void ApplyBounds();
    // Takes the new bounds over, moves the window when asked to, and reports a change of size.
    void StoreBounds(int ALeft, int ATop, int AWidth, int AHeight, bool moveWindow);
    void ApplyParent();
    void ParentFontChanged();
    void ParentColorChanged();

    std::unique_ptr<TFont> font_;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TSurfaceEvents> events_;  // outlives the window that reports to it
    std::unique_ptr<TControlSurface> surface_;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    bool visible_ = true;
    AnsiString caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    bool parentFont_ = true;
    bool fontFromParent_ = false;  // the font is being copied from the parent
};

// A control that holds other controls and has a window handle.
class TWinControl : public TControl {
    ZELMAR_CLASS(TWinControl)
  public:
    explicit TWinControl(TComponent* AOwner);
    // Destroys the child controls first, as the original platform did.
    ~TWinControl() override;

    // The window's handle; made on first use.
    HWND Handle();

    // Lays the aligned children out inside the client area less AdjustClientRect, in the order
    // top, bottom, left, right, client, and moves the anchored ones with the area's size.
    void Realign();

  protected:
    // The part of the client area the aligned children share (a panel takes its border and
    // bevels off).
    virtual void AdjustClientRect(TRect& rect) const;
    void Resized(int oldWidth, int oldHeight) override;
    void FontChanged() override;
    void ColorChanged() override;

  private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ChildBoundsChanged(TControl* control);

    std::vector<TControl*> controls_;
    HWND handle_ = nullptr;
    bool aligning_ = false;
};

// A control without a window of its own in the original platform (labels, speed buttons).
class TGraphicControl : public TControl {
    ZELMAR_CLASS(TGraphicControl)
  public:
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
};

// Registers the platform's control classes for window descriptions (done by every form).
void RegisterControlClasses();
