// Menu items and the popup menu; the backend shows it.
#include "platform/controls/Menus.h"

#include <algorithm>

#include "platform/backend/Toolkit.h"
#include "platform/core/Loader.h"
#include "platform/winapi/Windows.h"

namespace {
// Descriptions create menus and items by class name; an item is rarely a published field.
const bool registered = (RegisterClass<TPopupMenu>(), RegisterClass<TMenuItem>(), true);

// Numbers start at 1 and count across every item of the program, so 0 is never an item's number.
UINT NextCommand() {
    static UINT next = 0;
    return ++next;
}

// Each child carries its own command number, and the same is done for the children's children.
backend::TMenuEntry EntryOf(const TMenuItem& item, UINT command) {
    backend::TMenuEntry entry{item.Caption, command, {}};
    for (int i = 0; i < item.Count(); ++i) {
        entry.Items.push_back(EntryOf(*item.Items(i), item.Items(i)->Command()));
    }
    return entry;
}
}  // namespace

// The root item gets 0 in the entry, so only its descendants carry real numbers.
backend::TMenuEntry MenuEntryOf(const TMenuItem& items) {
    return EntryOf(items, 0);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), command_(NextCommand()) {}

// Detaches from the parent and orphans the children, so no list keeps a pointer to a destroyed
// item. The children themselves are not destroyed here.
TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    for (TMenuItem* item : items_) item->parent_ = nullptr;
}

// The item leaves its old parent first, so it sits in one list only. Adding it again to the same
// parent moves it to the end.
void TMenuItem::Add(TMenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
}

// An item that is not a direct child leaves the list unchanged.
void TMenuItem::Remove(TMenuItem* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

// Depth first, this item before its children; returns null when no item has that number.
TMenuItem* TMenuItem::Find(UINT command) {
    if (command_ == command) return this;
    for (TMenuItem* item : items_) {
        if (TMenuItem* found = item->Find(command)) return found;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

// A parent that is neither an item nor a popup menu leaves the item unattached.
void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        item->Add(this);
    } else if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) {
        menu->Items()->Add(this);
    }
}

bool TMenuItem::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TMenuItem> properties{
        {"Caption",
         [](TMenuItem& item, const TPropValue& v, TReader&) { item.Caption = v.AsString(); }},
        {"OnClick", [](TMenuItem& item, const TPropValue& v,
                       TReader& r) { item.OnClick = r.Handler<TNotifyEvent>(v); }},
    };
    return properties.Write(*this, name, value, reader) ||
           TComponent::WriteProperty(name, value, reader);
}

// The root item has no owner; the unique_ptr owns it. The hidden window receives the posted
// WM_COMMAND messages.
TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner),
      items_(std::make_unique<TMenuItem>(nullptr)),
      window_(AllocateHWnd([this](TMessage& message) {
          if (message.Msg == WM_COMMAND) Command(static_cast<UINT>(message.WParam));
      })) {}

TPopupMenu::~TPopupMenu() {
    DeallocateHWnd(window_);
}

// TrackPopupMenu returns 0 when nothing was chosen, and then nothing is posted.
void TPopupMenu::Popup(int X, int Y) {
    // Posted, as the original platform did: the item's OnClick runs once the menu has gone.
    if (const UINT command =
            Toolkit().TrackPopupMenu(window_, MenuEntryOf(*Items()), X, Y, Alignment)) {
        PostMessage(window_, WM_COMMAND, command, 0);
    }
}

// A command number that matches no item is ignored.
void TPopupMenu::Command(UINT command) {
    if (TMenuItem* item = items_->Find(command)) item->Click();
}

// Only Alignment is handled here; other names go to TComponent.
bool TPopupMenu::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TPopupMenu> properties{
        {"Alignment",
         [](TPopupMenu& menu, const TPropValue& v, TReader&) {
             menu.Alignment =
                 static_cast<TPopupAlignment>(v.AsEnum({"paLeft", "paRight", "paCenter"}));
         }},
    };
    return properties.Write(*this, name, value, reader) ||
           TComponent::WriteProperty(name, value, reader);
}
