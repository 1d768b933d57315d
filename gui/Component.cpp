/*
 * Reaches the application through the owning form, which is set only once TForm::Adopt has taken
 * the component.
 */
#include "gui/Component.h"

#include "gui/Exceptions.h"
#include "gui/Form.h"

namespace tonvex::gui {

TApplication& TComponent::Application() const {
  if (owner_ == nullptr) throw EOutOfResources(u"Component " + Name + u" has no form");
  return owner_->App();
}

}  // namespace tonvex::gui
