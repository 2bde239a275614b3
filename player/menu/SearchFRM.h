#pragma once
// The search box of the interactive menu: a white panel with a folder path
// (Text2) and a Search button (Image13) that hands the path to the film search.
// A path the search cannot take gives a message; the box stays open either way
// and closes only through its red close mark (Image12).
#include <QFrame>
#include <QString>
#include <functional>

class QLineEdit;

namespace player::menu {

class FilledRect;
class HotSpot;

inline const QString kSearchPathMessage =
    QStringLiteral("You need to enter a path with drive, in that you want to search for.");

// Shell-style result of starting a search: above 32 it started.
using StartSearch = std::function<int(const QString& path)>;

class SearchFRM : public QFrame {
  Q_OBJECT

 public:
  SearchFRM(StartSearch startSearch, QWidget* parent);

  // The search entry of the menu: the path box gets `path`, the box shows.
  void ShowSearchBox(const QString& path);

  // Event handlers, public so that the menu and tests can run them.
  void Image12_Click();
  void Image13_Click();
  void Image13_MouseMove();
  void Form_MouseMove();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  StartSearch startSearch_;
  QLineEdit* Text2_;
  FilledRect* Shape1_;
  HotSpot* Image13_;
};

}  // namespace player::menu
