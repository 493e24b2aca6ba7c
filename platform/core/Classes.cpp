// The component model: ownership, names, published handlers and fields, the class registry.
#include "platform/core/Classes.h"

#include <algorithm>

#include "platform/core/Loader.h"

void TPersistent::Assign(const TPersistent& source) {
    // Reaching the base means no class on the way accepted the source, so every call that gets
    // here raises, naming both classes.
    throw Exception(std::string("Cannot assign a ") + source.ClassName() + " to a " + ClassName());
}

bool TPersistent::WriteProperty(const AnsiString&, const TPropValue&, TReader&) {
    return false;
}

TPersistent* TPersistent::PropertyObject(const AnsiString&) {
    return nullptr;
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    // The owner lists the component as soon as the base constructor runs, before the derived
    // constructors and AfterConstruction.
    if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
    // The destroying mark lets Remove, which each child's destructor calls on this owner, skip
    // clearing published fields that are going away anyway.
    state_.Include(csDestroying);
    // Last made, first destroyed; each one takes itself out of the list as it goes.
    while (!components_.empty()) {
        // The unique_ptr deletes the last child at once. That child's destructor calls Remove
        // here, which shrinks the list, so the loop ends.
        std::unique_ptr<TComponent> doomed(components_.back());
    }
    // Leaving the owner's list keeps the owner from deleting this component a second time.
    if (owner_) owner_->Remove(this);
}

void TComponent::SetName(const AnsiString& name) {
    name_ = name;
}

void TComponent::SetDesigning(bool designing) {
    SetState(csDesigning, designing);
    // The flag spreads down the whole ownership tree, not only to direct children.
    for (TComponent* c : components_) c->SetDesigning(designing);
}

void TComponent::SetState(TComponentStateItem item, bool on) {
    if (on) {
        state_.Include(item);
    } else {
        state_.Exclude(item);
    }
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    // An empty name never matches, so unnamed components cannot be found, even though many of them
    // share the empty name.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_) {
        // Only direct children are searched, and with duplicate names the first one inserted wins.
        if (c->Name() == name) return c;
    }
    return nullptr;
}

void TComponent::AfterConstruction() {}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loaded() {
    // Because clearing csLoading happens here, TLabel::Loaded calls this base before AdjustBounds,
    // which does nothing while the flag is still set.
    SetState(csLoading, false);
}

const std::any* TComponent::PublishedMethod(const AnsiString& name) const {
    const auto it = methods_.find(name);
    // The caller must cast the std::any to the handler's exact std::function signature to use it.
    return it == methods_.end() ? nullptr : &it->second;
}

void TComponent::SetPublishedField(const AnsiString& name, TComponent* component) {
    const auto it = fields_.find(name);
    // A name with no published field is ignored.
    if (it != fields_.end()) it->second(component);
}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
}

void TComponent::Remove(TComponent* component) {
    const auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
    if (!state_.Contains(csDestroying)) {
        // A published field must not keep pointing at a component that is gone.
        for (auto& [name, assign] : fields_) {
            // The field is matched by the removed component's current name, so it is cleared only
            // when it was published under that same name.
            if (name == component->Name()) assign(nullptr);
        }
    }
}

namespace {
std::map<AnsiString, TComponentFactory>& Registry() {
    // A function-local static is built on first use, so registrations made from other static
    // initializers find the map ready.
    static std::map<AnsiString, TComponentFactory> registry;
    return registry;
}
}  // namespace

void RegisterComponentFactory(const AnsiString& className, TComponentFactory factory) {
    // A second registration under the same class name replaces the first.
    Registry()[className] = std::move(factory);
}

TComponentFactory FindComponentFactory(const AnsiString& className) {
    const auto it = Registry().find(className);
    return it == Registry().end() ? TComponentFactory{} : it->second;
}
