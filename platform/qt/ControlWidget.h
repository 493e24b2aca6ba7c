// The toolkit window behind every control: forwards painting, the mouse and close requests to
// the control, each through the dispatch boundary.
#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>

#include "platform/controls/Controls.h"

class TControlWidget : public QWidget {
  public:
    explicit TControlWidget(TControl* control);
    TControl* Control() const { return control_; }

    // A move or resize the layer itself asked for; the window system reports it back later, and
    // reports in between that do not match it are stale.
    void ExpectGeometry(const QPoint& pos, const QSize& size);

  protected:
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

    TControl* control_;
    bool leftPressed_ = false;  // a left press landed here; its release inside clicks
    bool geometryPending_ = false;
    QPoint expectedPos_;
    QSize expectedSize_;
};

class TControlPrivate {
  public:
    std::unique_ptr<TControlWidget> widget;
};

// The control's window.
inline QWidget* WidgetOf(const TControl& control) {
    return control.Private().widget.get();
}
