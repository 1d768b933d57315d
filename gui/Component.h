#pragma once
// TComponent: what every control and non-visual component has, a Name, a Tag,
// and the form that owns it.

#include <cstdint>
#include <string>

namespace tonvex::gui {

class TForm;
class TApplication;

class TComponent {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() = default;

  std::u16string Name;
  int32_t Tag = 0;

  // The form that created the component (nullptr for a free-standing one).
  TForm* Owner() const { return owner_; }
  // The application of the owning form; throws EOutOfResources without one.
  TApplication& Application() const;

 protected:
  // Called once the component has its owner and name (after construction).
  virtual void Loaded() {}

 private:
  friend class TForm;
  TForm* owner_ = nullptr;
};

}  // namespace tonvex::gui
