// Controls: bounds, alignment and anchors, parent and children, colour and font inheritance,
// the published properties, the mouse events. The window is the backend's.
#include "platform/controls/Controls.h"

#include <algorithm>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/ControlEvents.h"
#include "platform/core/Loader.h"

// The surface is built from *events_, the adapter made just before it, so the toolkit's window
// reports to this control.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      font_(std::make_unique<TFont>()),
      canvas_(std::make_unique<TCanvas>()),
      events_(MakeControlEvents(*this)),
      surface_(Toolkit().MakeControlSurface(*events_)) {
    // A change that does not come from ParentFontChanged clears parentFont_, so a font set
    // directly stops following the parent. FontChanged then repaints, and in TWinControl it also
    // passes the change to the children.
    font_->OnChange = [this] {
        if (!fontFromParent_) parentFont_ = false;
        FontChanged();
    };
}

// OnChange is cleared first so later font activity cannot call back into a control being
// destroyed. Leaving the parent's list lets the parent realign without this child.
TControl::~TControl() {
    font_->OnChange = nullptr;
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
}

// Unchanged bounds do nothing. Otherwise the window is moved, and the parent may realign if this
// control is aligned.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
    StoreBounds(ALeft, ATop, AWidth, AHeight, true);
    if (parent_) parent_->ChildBoundsChanged(this);
}

// moveWindow is false when the bounds came from the window itself, so the window is not moved
// back. Resized runs only when the size changes, not on a pure move.
void TControl::StoreBounds(int ALeft, int ATop, int AWidth, int AHeight, bool moveWindow) {
    const int oldWidth = width_;
    const int oldHeight = height_;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    if (moveWindow) ApplyBounds();
    if (oldWidth != width_ || oldHeight != height_) Resized(oldWidth, oldHeight);
}

void TControl::ApplyBounds() {
    surface_->SetBounds(left_, top_, width_, height_);
}

// Bounds are applied again after reparenting. For a top-level window this records the expected
// placement anew, since TControlSurface::SetParent cleared it.
void TControl::ApplyParent() {
    surface_->SetParent(parent_ ? &parent_->Surface() : nullptr);
    ApplyBounds();
}

void TControl::UpdateShowing() {
    surface_->SetShowing(ShowingWanted());
}

void TControl::Invalidate() {
    surface_->Invalidate();
}

void TControl::Repaint() {
    surface_->Repaint();
}

void TControl::BringToFront() {
    surface_->BringToFront();
}

void TControl::Resized(int, int) {
    Invalidate();
}

// Order: leave the old parent, which realigns if this control was aligned; attach the window; join
// the new list; inherit font and colour; update showing; then realign the new parent.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    ApplyParent();
    if (parent_) {
        parent_->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
    }
    UpdateShowing();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    align_ = value;
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    UpdateShowing();
    if (parent_ && align_ != alNone) parent_->Realign();
}

// Without a parent the control is never shown, whatever visible_ says.
bool TControl::ShowingWanted() const {
    return visible_ && parent_ != nullptr;
}

void TControl::SetCaption(const AnsiString& value) {
    if (value == caption_) return;
    caption_ = value;
    TextChanged();
}

// Setting a colour always ends inheritance, even when the value is unchanged.
void TControl::SetColor(TColor value) {
    parentColor_ = false;
    if (value == color_) return;
    color_ = value;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    parentColor_ = value;
    ParentColorChanged();
}

// Copies the parent's colour only while inheriting. An equal colour is skipped, so ColorChanged
// does not cascade for nothing.
void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_ || parent_->color_ == color_) return;
    color_ = parent_->color_;
    ColorChanged();
}

void TControl::SetParentFont(bool value) {
    parentFont_ = value;
    ParentFontChanged();
}

// fontFromParent_ is raised around Assign so the OnChange handler keeps parentFont_ true for a
// copied font.
void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    fontFromParent_ = true;
    font_->Assign(*parent_->Font());
    fontFromParent_ = false;
}

void TControl::FontChanged() {
    Invalidate();
}

void TControl::Paint() {}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

// Only a windowed control can become the parent; any other component is ignored.
void TControl::SetParentComponent(TComponent* parent) {
    if (auto* control = dynamic_cast<TWinControl*>(parent)) SetParent(control);
}

// Font is exposed as a sub-object so a description can set its own properties.
TPersistent* TControl::PropertyObject(const AnsiString& name) {
    static const TPropertyTable<TControl> properties{
        {"Font", nullptr, [](TControl& control) -> TPersistent* { return control.font_.get(); }},
    };
    if (TPersistent* object = properties.Read(*this, name)) return object;
    return TComponent::PropertyObject(name);
}

// This class's table is tried first, then TComponent's; the result is false when neither knows the
// name.
bool TControl::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const auto integer = [](const TPropValue& v) { return static_cast<int>(v.AsInteger()); };
    static const TPropertyTable<TControl> properties{
        {"Left", [](TControl& c, const TPropValue& v, TReader&) { c.SetLeft(integer(v)); }},
        {"Top", [](TControl& c, const TPropValue& v, TReader&) { c.SetTop(integer(v)); }},
        {"Width", [](TControl& c, const TPropValue& v, TReader&) { c.SetWidth(integer(v)); }},
        {"Height", [](TControl& c, const TPropValue& v, TReader&) { c.SetHeight(integer(v)); }},
        {"ClientWidth",
         [](TControl& c, const TPropValue& v, TReader&) { c.SetClientWidth(integer(v)); }},
        {"ClientHeight",
         [](TControl& c, const TPropValue& v, TReader&) { c.SetClientHeight(integer(v)); }},
        {"Align",
         [](TControl& c, const TPropValue& v, TReader&) {
             // The position in the name list becomes the TAlign value: "alLeft" is 3.
             c.SetAlign(static_cast<TAlign>(
                 v.AsEnum({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})));
         }},
        {"Anchors",
         [](TControl& c, const TPropValue& v, TReader&) {
             // Each listed name's position becomes a TAnchorKind, so "akRight" includes kind 2.
             TAnchors anchors;
             for (const int kind : v.AsEnumSet({"akLeft", "akTop", "akRight", "akBottom"})) {
                 anchors.Include(static_cast<TAnchorKind>(kind));
             }
             c.SetAnchors(anchors);
         }},
        {"Caption", [](TControl& c, const TPropValue& v, TReader&) { c.SetCaption(v.AsString()); }},
        {"Color", [](TControl& c, const TPropValue& v, TReader&) { c.SetColor(ReadColor(v)); }},
        {"ParentFont",
         [](TControl& c, const TPropValue& v, TReader&) { c.SetParentFont(v.AsBoolean()); }},
        {"OnMouseDown", [](TControl& c, const TPropValue& v,
                           TReader& r) { c.OnMouseDown = r.Handler<TMouseEvent>(v); }},
        {"OnMouseMove", [](TControl& c, const TPropValue& v,
                           TReader& r) { c.OnMouseMove = r.Handler<TMouseMoveEvent>(v); }},
        {"OnMouseUp", [](TControl& c, const TPropValue& v,
                         TReader& r) { c.OnMouseUp = r.Handler<TMouseEvent>(v); }},
        {"OnClick", [](TControl& c, const TPropValue& v,
                       TReader& r) { c.OnClick = r.Handler<TNotifyEvent>(v); }},
    };
    return properties.Write(*this, name, value, reader) ||
           TComponent::WriteProperty(name, value, reader);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// With aligning_ set, Realign returns at once. Deleting the last child runs its destructor, which
// calls RemoveControl and erases it from controls_, so the loop shrinks to empty.
TWinControl::~TWinControl() {
    aligning_ = true;  // the children go one by one; nothing is laid out on the way
    while (!controls_.empty()) {
        std::unique_ptr<TControl> doomed(controls_.back());
    }
}

// Asked of the surface once, then cached.
HWND TWinControl::Handle() {
    if (!handle_) handle_ = Surface().Handle();
    return handle_;
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
}

// An unknown control is tolerated. Removing an aligned child realigns the others.
void TWinControl::RemoveControl(TControl* control) {
    const auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) controls_.erase(it);
    if (control->Align() != alNone) Realign();
}

// Moves made by Realign itself arrive while aligning_ is set and are ignored.
void TWinControl::ChildBoundsChanged(TControl* control) {
    if (!aligning_ && control->Align() != alNone) Realign();
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::Resized(int oldWidth, int oldHeight) {
    // Anchored children keep their distance to the anchored edges; a control anchored to
    // neither edge of a direction keeps its place relative to the middle.
    const int dw = Width() - oldWidth;
    const int dh = Height() - oldHeight;
    for (TControl* c : controls_) {
        if (c->Align() != alNone) continue;
        const TAnchors a = c->Anchors();
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // With dw = 20: anchored left and right grows 20 wider, right only moves 20, and neither
        // side moves 10. dw / 2 truncates, so dw = -3 moves -1.
        if (a.Contains(akLeft) && a.Contains(akRight)) {
            w += dw;
        } else if (a.Contains(akRight)) {
            l += dw;
        } else if (!a.Contains(akLeft)) {
            l += dw / 2;
        }
        if (a.Contains(akTop) && a.Contains(akBottom)) {
            h += dh;
        } else if (a.Contains(akBottom)) {
            t += dh;
        } else if (!a.Contains(akTop)) {
            t += dh / 2;
        }
        // These children have no alignment, so ChildBoundsChanged does not realign for each one.
        c->SetBounds(l, t, w, h);
    }
    // Aligned children are placed after the anchored ones; the base Resized then invalidates.
    Realign();
    TControl::Resized(oldWidth, oldHeight);
}

// Visible children take strips from the remaining client rectangle r in a fixed order: top,
// bottom, left, right, then client. The aligning_ guard stops the children's SetBounds calls from
// re-entering through ChildBoundsChanged.
void TWinControl::Realign() {
    if (aligning_) return;
    aligning_ = true;
    TRect r = ClientRect();
    AdjustClientRect(r);
    auto place = [&](TAlign align, auto before, auto apply) {
        std::vector<TControl*> list;
        for (TControl* c : controls_) {
            if (c->Align() == align && c->Visible()) list.push_back(c);
        }
        // Ties keep the order in which the children were inserted.
        std::stable_sort(list.begin(), list.end(), before);
        for (TControl* c : list) apply(c);
    };
    // Client 200x100: a top child of height 30 gets (0,0)-(200,30), then a bottom child of 20
    // starts at y 80. A left child of width 50 is 50 high (y 30 to 80), and a client child gets
    // the rest.
    place(
        alTop, [](TControl* a, TControl* b) { return a->Top() < b->Top(); },
        [&](TControl* c) {
            c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), c->Height());
            r.Top += c->Height();
        });
    // Sorted by bottom edge, lowest first, so the child nearest the bottom is placed at the edge.
    place(
        alBottom,
        [](TControl* a, TControl* b) { return a->Top() + a->Height() > b->Top() + b->Height(); },
        [&](TControl* c) {
            c->SetBounds(r.Left, r.Bottom - c->Height(), std::max(0, r.Width()), c->Height());
            r.Bottom -= c->Height();
        });
    place(
        alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); },
        [&](TControl* c) {
            c->SetBounds(r.Left, r.Top, c->Width(), std::max(0, r.Height()));
            r.Left += c->Width();
        });
    place(
        alRight,
        [](TControl* a, TControl* b) { return a->Left() + a->Width() > b->Left() + b->Width(); },
        [&](TControl* c) {
            c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), std::max(0, r.Height()));
            r.Right -= c->Width();
        });
    // With no ordering, every client-aligned child gets the same remaining rectangle.
    place(
        alClient, [](TControl*, TControl*) { return false; },
        [&](TControl* c) {
            c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
        });
    aligning_ = false;
}

// Children copy the new font only if they follow their parent's font.
void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : controls_) c->ParentColorChanged();
}

// Bounds reported by the window are stored without moving it back, and unlike SetBounds the parent
// is not told.
void TControl::BoundsFromWindow(int ALeft, int ATop, int AWidth, int AHeight) {
    StoreBounds(ALeft, ATop, AWidth, AHeight, false);
}
