// The floor of start-up: a Qt Widgets window showing one Chinese label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("域名列表"));
  label.show();
  return QApplication::exec();
}
