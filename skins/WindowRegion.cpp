/*
 * Shapes a form from a region file in one pass: read, parse, size from the bounds, hand over the
 * region, then fit the client area to the background.
 */
#include "skins/WindowRegion.h"

#include "gui/Exceptions.h"

namespace tonvex::skins {

gui::RegionParseResult ApplyWindowRegion(gui::TForm& form, Files& files, std::u16string_view path,
                                         const gui::TImage& background) {
  const std::optional<std::vector<uint8_t>> bytes = files.ReadWholeFile(path);
  if (!bytes) throw gui::EFOpenError(gui::CannotOpenMessage(path));
  gui::CRegionParse parse = gui::ParseRegionData(*bytes);
  // Returns before the first setter, so a rejected block leaves the form untouched.
  if (parse.Result != gui::RegionParseResult::Ok) return parse.Result;
  // A bounding rectangle that cannot be a window's size leaves the size alone.
  constexpr int32_t kLargestWindow = 32767;
  // Each extent is judged alone: right 0 with bottom 300 sets only the height.
  auto sensible = [](int32_t extent) { return extent > 0 && extent <= kLargestWindow; };
  if (sensible(parse.Region.Bounds.Right)) form.SetWidth(parse.Region.Bounds.Right);
  if (sensible(parse.Region.Bounds.Bottom)) form.SetHeight(parse.Region.Bounds.Bottom);
  // The region is moved away here, so its bounds must be read before this.
  form.SetWindowRegion(std::move(parse.Region));
  const gui::TPicture& picture = background.Picture();
  // Runs last, so a loaded picture's size prevails over the bounds.
  if (!picture.Empty()) form.SetClientSize(picture.Width(), picture.Height());
  return gui::RegionParseResult::Ok;
}

}  // namespace tonvex::skins
