#include "toolkit/input/mouse_support.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "toolkit/app/application.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/input/driver_image.h"
#include "toolkit/input/mouse_cursor_sprite.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/image_box.h"

namespace foyer {
namespace {

void ShowDriverDrawing();

// The driver may draw from a timer, in the middle of a frame. So its drawing only touches `image` and the
// notes below it, and the loop carries them over to the views.
struct Connection {
  PointerDriverProtocol* driver = nullptr;
  PointerInputProtocol* real_input = nullptr;
  PointerInputProtocol lent_input{};
  efi::GraphicsOutputProtocol lent_graphics{};
  WeakPtr<CMouseCursorSprite> sprite;

  DriverImage image;
  std::optional<bool> wanted_visible;
  bool image_started = false;
  CDeferredUpdateNode drawn{ShowDriverDrawing};
};

Connection& GetConnection() {
  static Connection connection;
  return connection;
}

// Far beyond any screen, and small enough for sums of coordinates to fit an int.
int Coordinate(size_t value) { return static_cast<int>(std::min<size_t>(value, gfx::Bitmap::kMaxSide)); }

// Empty when the driver claims an image larger than the screen.
gfx::Rect ReadDriverArea() {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  GetConnection().driver->GetPosition(0, &y, &x);
  GetConnection().driver->GetSize(&width, &height);
  const auto area = gfx::Rect::FromSize(Coordinate(x), Coordinate(y), Coordinate(width), Coordinate(height));
  return area.width() <= gScreenWidth && area.height() <= gScreenHeight ? area : gfx::Rect{};
}

bool IsOverDriverImage(int x, int y) {
  const Connection& connection = GetConnection();
  if (!connection.driver->active || (connection.sprite && connection.sprite->IsDragged())) return false;
  const gfx::Rect area = ReadDriverArea();
  return x > area.left && x < area.right && y > area.top && y < area.bottom;
}

Status FilteredGetPosition(PointerInputProtocol* /*self*/, uint32_t* x, uint32_t* y, uint32_t* z) {
  const Connection& connection = GetConnection();
  if (!connection.driver) return Status::Success;
  if (!connection.driver->active) return Status::Unsupported;
  const Status status = connection.real_input->GetPosition(connection.real_input, x, y, z);
  if (!IsError(status) && IsOverDriverImage(Coordinate(*x), Coordinate(*y))) return Status::Success;
  *x = *y = *z = 0;
  return Status::NotReady;
}

Status FilteredGetButton(PointerInputProtocol* self, PointerButton* button) {
  const Connection& connection = GetConnection();
  if (!connection.driver) return Status::Success;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  const Status status = FilteredGetPosition(self, &x, &y, &z);
  if (status == Status::NotReady) *button = PointerButton::None;
  return IsError(status) ? status : connection.real_input->GetButton(connection.real_input, button);
}

Status ForwardQueryMode(efi::GraphicsOutputProtocol* /*self*/, uint32_t mode, size_t* info_size,
                        efi::GraphicsModeInformation** info) {
  efi::GraphicsOutputProtocol* output = GetFrameBuffer().GetOutput();
  return output ? output->QueryMode(output, mode, info_size, info) : Status::NotFound;
}

Status ForwardSetMode(efi::GraphicsOutputProtocol* /*self*/, uint32_t mode) {
  efi::GraphicsOutputProtocol* output = GetFrameBuffer().GetOutput();
  return output ? output->SetMode(output, mode) : Status::NotFound;
}

Status BltToSprite(efi::GraphicsOutputProtocol* /*self*/, efi::BltPixel* buffer, efi::BltOperation operation,
                   size_t source_x, size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                   size_t height, size_t delta) {
  Connection& connection = GetConnection();
  if (!connection.driver || !connection.sprite) return Status::NotFound;
  const size_t stride = delta != 0 ? delta / sizeof(efi::BltPixel) : width;
  const auto block = [&](size_t screen_x, size_t screen_y, size_t buffer_x, size_t buffer_y) {
    return DriverImage::Block{gfx::Rect::FromSize(Coordinate(screen_x), Coordinate(screen_y),
                                                  Coordinate(width), Coordinate(height)),
                              buffer + buffer_y * stride + buffer_x, stride};
  };

  const RaisedTpl undisturbed(efi::Tpl::Notify);
  if (operation == efi::BltOperation::VideoToBuffer) {
    if (!buffer) return Status::InvalidParameter;
    connection.image.Read(block(source_x, source_y, destination_x, destination_y));
  } else if (operation == efi::BltOperation::BufferToVideo) {
    if (buffer) {
      const DriverImage::Block drawn = block(destination_x, destination_y, source_x, source_y);
      if (connection.image.Place(ReadDriverArea()) && drawn.area != connection.image.area()) {
        connection.image_started = true;
      }
      connection.image.Write(drawn);
    }
    connection.wanted_visible = buffer != nullptr;
    connection.drawn.RequestUpdate();
  }
  return Status::Success;
}

void UpdateSprite() {
  Connection& connection = GetConnection();
  const RaisedTpl undisturbed(efi::Tpl::Notify);
  const auto pixels = connection.image.pixels();
  connection.sprite->Update(connection.image.area(),
                            {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size_bytes()});
  if (const auto visible = std::exchange(connection.wanted_visible, std::nullopt)) {
    connection.sprite->GetView()->SetVisible(*visible);
  }
}

void ShowDriverDrawing() {
  Connection& connection = GetConnection();
  if (!connection.sprite) return;
  UpdateSprite();
  const auto started = GetGuiApplication().GetCallbacks().pointer_image_started;
  if (std::exchange(connection.image_started, false) && started) started();
}

void MoveDriverImage(gfx::Point corner) {
  Connection& connection = GetConnection();
  if (!connection.driver) return;
  connection.driver->SetPosition(0, static_cast<uint32_t>(corner.y), static_cast<uint32_t>(corner.x));
  const RaisedTpl undisturbed(efi::Tpl::Notify);
  connection.image.Place(ReadDriverArea());
}

Status ConnectDriver() {
  Connection& connection = GetConnection();
  auto* const driver = LocateProtocol<PointerDriverProtocol>();
  const CPointerDevice* device = GetGuiApplication().GetPointerDevice();
  const efi::GraphicsOutputProtocol* output = GetFrameBuffer().GetOutput();
  if (!driver || !device || !device->GetInput() || !output) return Status::NotFound;

  connection.driver = driver;
  connection.real_input = device->GetInput();
  connection.lent_input = *connection.real_input;
  connection.lent_input.GetPosition = FilteredGetPosition;
  connection.lent_input.GetButton = FilteredGetButton;
  connection.lent_graphics = {ForwardQueryMode, ForwardSetMode, BltToSprite, output->mode};
  driver->SetInput(&connection.lent_input);
  driver->SetGraphics(&connection.lent_graphics, true);
  driver->Start();
  return Status::Success;
}

void RaiseSprite() {
  if (CMouseCursorSprite* sprite = GetMouseCursorSprite()) sprite->GetView()->BringToFront();
}

void HideDriverImage() {
  Connection& connection = GetConnection();
  if (connection.driver) connection.driver->Hide();
  if (!connection.sprite) return;
  connection.wanted_visible.reset();
  connection.sprite->GetView()->SetVisible(false);
  connection.sprite->GetView()->SendToBack();
}

}  // namespace

Status InitMouseSupport() {
  Connection& connection = GetConnection();
  if (!connection.driver) {
    if (const Status status = ConnectDriver(); IsError(status)) return status;
  }
  if (connection.sprite) return Status::Success;

  const CDesktopWidget& desktop = GetDesktopWidget();
  if (!desktop.GetContentView()) {
    ShutDownMouseSupport();
    return Status::NotFound;
  }
  connection.sprite = MakeWidget<CMouseCursorSprite>(desktop.GetContentView(), MoveDriverImage);
  desktop.GetCursor()->GetView()->BringToFront();
  return Status::Success;
}

void ShutDownMouseSupport() {
  Connection& connection = GetConnection();
  if (!connection.driver) return;
  HideDriverImage();
  connection.driver->Stop();
  connection.driver->SetGraphics(nullptr, false);
  connection.driver = nullptr;
  connection.image = {};
  if (connection.sprite) connection.sprite->GetView()->RemoveFromParent();
  connection.sprite = nullptr;
  gPointerImageShown = gPointerImageForEdit = false;
}

void ShowMouseCursor() {
  Connection& connection = GetConnection();
  if (!connection.driver || !connection.sprite) return;
  connection.driver->Show();

  const gfx::Rect area = ReadDriverArea();
  std::vector<efi::BltPixel> fetched(static_cast<size_t>(area.width() * area.height()));
  efi::BltPixel* buffer = fetched.data();
  const bool has_image = !fetched.empty() && !IsError(connection.driver->FetchImage(&buffer)) && buffer;

  const RaisedTpl undisturbed(efi::Tpl::Notify);
  connection.image.Place(area);
  if (has_image) connection.image.Write({area, buffer, static_cast<size_t>(area.width())});
  connection.wanted_visible = true;
  UpdateSprite();
}

Status ToggleMouseCursor() {
  if (const Status status = InitMouseSupport(); IsError(status)) return status;
  gPointerImageShown = !GetConnection().driver->active;
  if (gPointerImageShown) {
    ShowMouseCursor();
    RaiseSprite();
  } else {
    HideDriverImage();
  }
  return Status::Success;
}

void StartMouseCursorForEdit(PointerDriverMode mode) {
  if (IsError(InitMouseSupport())) return;
  PointerDriverProtocol* const driver = GetConnection().driver;
  driver->SetMode(mode);
  gPointerImageForEdit = !gPointerImageShown;
  if (gPointerImageForEdit && driver->active) return;
  if (gPointerImageForEdit) ShowMouseCursor();
  RaiseSprite();
}

void StopMouseCursor() {
  if (std::exchange(gPointerImageForEdit, false)) HideDriverImage();
  if (PointerDriverProtocol* driver = GetConnection().driver) driver->SetMode(PointerDriverMode::Normal);
}

bool MouseCursorAreaContains(int x, int y) {
  Connection& connection = GetConnection();
  if (!connection.driver) return false;
  const bool inside = IsOverDriverImage(x, y);
  connection.driver->SetInput(inside ? &connection.lent_input : nullptr);
  return inside;
}

bool MouseCursorHoldsEdit() {
  const CMouseCursorSprite* sprite = GetMouseCursorSprite();
  return sprite && sprite->IsPressed();
}

CMouseCursorSprite* GetMouseCursorSprite() { return GetConnection().sprite.get(); }

}  // namespace foyer
