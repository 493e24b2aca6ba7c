// The Qt window behind every control: a widget that follows the control's parent, bounds and
// visibility, and reports painting, the mouse, close requests and the window system's moves.
#pragma once

#include <QWidget>

#include "platform/backend/ControlSurface.h"

class TControlWidget : public QWidget, public TControlSurface {
  public:
    explicit TControlWidget(TSurfaceEvents& events);

    void SetShowing(bool showing) override;
    bool Showing() const override;
    void Invalidate() override;
    void Repaint() override;
    void BringToFront() override;
    void SetCaption(const AnsiString& caption) override;
    void SetFrame(const TWindowFrame& frame) override;
    void SkipTaskbar() override;
    void CallLater(std::function<void()> f) override;
    HWND Handle() override;

  protected:
    void Reparent(TControlSurface* parent) override;
    void Place(int left, int top, int width, int height) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Press(QMouseEvent* event, bool second);
    void WindowGeometryChanged();

    HWND handle_ = nullptr;
};
