// A non-visual description root for tests and the tray probe: reads the description under its
// class name, then runs OnCreate.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"

class TDataModule : public TComponent {
    ZELMAR_CLASS(TDataModule)
  public:
    explicit TDataModule(TComponent* AOwner) : TComponent(AOwner) {}

    void AfterConstruction() override {
        ReadRootDescription(*this);
        if (OnCreate) OnCreate(this);
    }

    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override {
        static const TPropertyTable<TDataModule> properties{
            {"OnCreate", [](TDataModule& module, const TPropValue& v,
                            TReader& r) { module.OnCreate = r.Handler<TNotifyEvent>(v); }},
        };
        return properties.Write(*this, name, value, reader) ||
               TComponent::WriteProperty(name, value, reader);
    }

    TNotifyEvent OnCreate;
};
