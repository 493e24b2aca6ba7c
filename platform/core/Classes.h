// The component model: persistent objects, components with owners and names, the event types,
// and the class registry through which window descriptions create components by class name.
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/System.h"

class TReader;
class TPropValue;

// The root of every platform class; gives the run-time class name.
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

// Declares a component field of a description root, published under its own name, so that the
// root's description stores its component of that name there:
//   ZELMAR_PUBLISHED(TPanel, Panel_Frame);
#define ZELMAR_PUBLISHED(Class, Name) Class* Name = PublishField(#Name, &Name)

// Declares a class's run-time name; every registered class carries one.
#define ZELMAR_CLASS(Name)                                \
  public:                                                 \
    static constexpr const char* StaticClassName = #Name; \
    const char* ClassName() const override {              \
        return #Name;                                     \
    }

// Raised for a property or class that a window description names but the class does not have,
// and for a value of the wrong kind.
class EReadError : public Exception {
  public:
    using Exception::Exception;
};

// An object whose published properties a window description can write.
class TPersistent : public TObject {
    ZELMAR_CLASS(TPersistent)
  public:
    // Copies the content of another object; raises when the classes do not fit.
    virtual void Assign(const TPersistent& source);

    // Writes one published property by name, with its effect taking place at once. Each class
    // handles its own names and passes every other name to its base; this base knows none and
    // answers false.
    virtual bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader);

    // The object a property holds (a picture, a font), so that a description can load into it
    // without calling the property's write; nullptr when the class has no such property.
    virtual TPersistent* PropertyObject(const AnsiString& name);
};

// The published properties of one class, declared once: each name with the write that a
// description's value makes or, for a property that holds an object (a picture, a font), the read
// of that object. A class answers its own names from its table and passes every other name to its
// base (WriteProperty, PropertyObject).
template <class C>
class TPropertyTable {
  public:
    using TWrite = void (*)(C& object, const TPropValue& value, TReader& reader);
    using TRead = TPersistent* (*)(C& object);
    struct TEntry {
        const char* Name;
        TWrite Write = nullptr;
        TRead Read = nullptr;
    };

    TPropertyTable(std::initializer_list<TEntry> entries) : entries_(entries) {}

    // Writes the property `name` of `object`, with its effect at once; false when the table has
    // no such name to write.
    bool Write(C& object, const AnsiString& name, const TPropValue& value, TReader& reader) const {
        const TEntry* entry = Find(name);
        if (!entry || !entry->Write) return false;
        entry->Write(object, value, reader);
        return true;
    }
    // The object the property `name` holds; nullptr when the table has no such object.
    TPersistent* Read(C& object, const AnsiString& name) const {
        const TEntry* entry = Find(name);
        return entry && entry->Read ? entry->Read(object) : nullptr;
    }

  private:
    const TEntry* Find(const AnsiString& name) const {
        for (const TEntry& entry : entries_) {
            if (name == entry.Name) return &entry;
        }
        return nullptr;
    }
    std::vector<TEntry> entries_;
};

// A small set of enumeration values, as the original platform's Pascal sets.
template <class E>
class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) bits_ |= Bit(v);
    }
    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr TSet& Include(E v) {
        bits_ |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v) {
        bits_ &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TSet&) const = default;

  private:
    static constexpr std::uint32_t Bit(E v) { return std::uint32_t{1} << static_cast<int>(v); }
    std::uint32_t bits_ = 0;
};

enum class TComponentStateItem { csLoading, csDesigning, csDestroying };
using enum TComponentStateItem;
using TComponentState = TSet<TComponentStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = TSet<TShiftStateItem>;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A component: named, owned by another component that destroys it, and able to act as the root
// of a window description (publishing its component fields and event handlers by name).
class TComponent : public TPersistent {
    ZELMAR_CLASS(TComponent)
  public:
    // Registers with the owner, which destroys the component with itself. A component that is
    // destroyed first takes itself out of its owner's list.
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    TComponentState ComponentState() const { return state_; }
    void SetDesigning(bool designing);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const AnsiString& name) const;

    // The creation step that follows the constructor: roots read their description here. Runs
    // for every component made through NewComponent or a description.
    virtual void AfterConstruction();
    // A component made as a nested object of this one in a description (a menu item inside its
    // menu); the base ignores it.
    virtual void SetParentComponent(TComponent* parent);
    // Runs once the whole description is read and its references are resolved.
    virtual void Loaded();

    // Root side of a description: the handler and the component field published under a name.
    const std::any* PublishedMethod(const AnsiString& name) const;
    void SetPublishedField(const AnsiString& name, TComponent* component);

  protected:
    // Publishes a handler of this root under its name, for descriptions to bind; it is stored as
    // the std::function of its own signature (TNotifyEvent, TMouseEvent, ...).
    template <class T, class... Args>
    void PublishMethod(const AnsiString& name, void (T::*method)(Args...)) {
        T* self = static_cast<T*>(this);
        methods_[name] = std::function<void(Args...)>(
            [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }
    // Publishes a component field: a description's component of that name is stored there. The
    // field's class is registered on the way, so descriptions can create it. Answers nullptr, the
    // field's value until then; ZELMAR_PUBLISHED declares and publishes a field in one.
    template <class C>
    C* PublishField(const AnsiString& name, C** field);

    void SetState(TComponentStateItem item, bool on);

  private:
    friend class TReader;
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* owner_;
    AnsiString name_;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::map<AnsiString, std::any> methods_;
    std::map<AnsiString, std::function<void(TComponent*)>> fields_;
};

// Creates a component owned by `owner` (which must not be null) and returns it; the owner
// destroys it.
template <class C, class... Args>
C* NewComponent(TComponent* owner, Args&&... args) {
    auto component = std::make_unique<C>(owner, std::forward<Args>(args)...);
    component->AfterConstruction();
    return component.release();  // the owner holds it now
}

// The classes that descriptions can create, by class name.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentFactory(const AnsiString& className, TComponentFactory factory);
// The factory registered for a name; an empty function when none is.
TComponentFactory FindComponentFactory(const AnsiString& className);

template <class C>
void RegisterClass() {
    RegisterComponentFactory(C::StaticClassName, [](TComponent* owner) -> TComponent* {
        return NewComponent<C>(owner);
    });
}

template <class C>
C* TComponent::PublishField(const AnsiString& name, C** field) {
    if constexpr (std::is_constructible_v<C, TComponent*>) RegisterClass<C>();
    fields_[name] = [field](TComponent* component) { *field = dynamic_cast<C*>(component); };
    return nullptr;
}
