// A form of no components, for tests that read their own descriptions into a form or place
// controls on it. Its description (BareForm.desc) comes with BareForm.qrc.
#pragma once

#include "platform/controls/Forms.h"

class TBareForm : public TForm {
    ZELMAR_CLASS(TBareForm)
  public:
    using TForm::TForm;
};
