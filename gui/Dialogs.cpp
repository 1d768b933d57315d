/*
 * Copies the dialog's properties into a request, runs it modally in the backend and keeps the
 * chosen path. Cancelling leaves FileName untouched.
 */
#include "gui/Dialogs.h"

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Form.h"

namespace tonvex::gui {

bool TOpenDialog::Execute() {
  CFileDialogRequest request;
  request.Title = Title;
  request.Filter = Filter;
  request.FilterIndex = FilterIndex;
  request.InitialDir = InitialDir;
  request.FileName = FileName;
  request.DefaultExt = DefaultExt;
  request.FileMustExist = FileMustExist;
  // Comes after the common fields, so a subclass can add to them or override them.
  FillRequest(request);
  TApplication& app = Application();
  TForm* active = app.ActiveForm();
  WindowId owner = active != nullptr && active->HandleAllocated() ? active->Handle() : app.Handle();
  std::optional<std::u16string> chosen = app.GetBackend().RunFileDialog(request, owner);
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

}  // namespace tonvex::gui
