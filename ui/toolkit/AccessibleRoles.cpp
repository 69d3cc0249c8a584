#include "ui/toolkit/AccessibleRoles.h"

#include <QAccessibleWidget>

#include "ui/toolkit/ClientWindow.h"
#include "ui/toolkit/LinkLabel.h"

namespace zonivo {
namespace {

// A link: its press action does what a click does.
class AccessibleLink final : public QAccessibleWidget {
 public:
  explicit AccessibleLink(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction())
      emit static_cast<LinkLabel*>(widget())->LeftPressed();
    else
      QAccessibleWidget::doAction(name);
  }
};

// Asked first with the object's own class, so the answer covers every window
// class derived from ClientWindow.
QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  if (auto* link = qobject_cast<LinkLabel*>(object)) return new AccessibleLink(link);
  auto* window = qobject_cast<ClientWindow*>(object);
  if (window && window->isWindow()) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace zonivo
