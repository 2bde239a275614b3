// The open dialog as the desktop layer sets it up, driven without a real
// modal loop: a typed name must reach the caller whether it exists or not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTimer>

#include "platform/QtDesktop.h"
#include "tests/support/TempFolder.h"

namespace {

struct TypedNameCase {
  const char* label;
  const char* name;
  bool exists;
};

class OpenDialogTypedName : public ::testing::TestWithParam<TypedNameCase> {};

TEST_P(OpenDialogTypedName, IsAccepted) {
  testsupport::TempFolder folder;
  if (GetParam().exists) folder.write(GetParam().name, "film");
  const QString typed = QString::fromStdString(folder.file(GetParam().name));

  QFileDialog dialog(nullptr, QStringLiteral("Open movie..."));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  platform::ConfigureOpenDialog(dialog, QStringLiteral("*.swf"));
  dialog.setDirectory(QString::fromStdString(folder.path()));
  dialog.selectFile(typed);
  QSignalSpy accepted(&dialog, &QFileDialog::fileSelected);
  dialog.open();
  // A dialog that refuses the name says so in a modal box of its own: close
  // it, so that a refusal fails the test instead of waiting for ever.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget(); box && box->inherits("QMessageBox")) box->close();
  });
  QMetaObject::invokeMethod(&dialog, "accept");  // what the Open button does

  ASSERT_EQ(accepted.count(), 1);
  EXPECT_EQ(accepted.at(0).at(0).toString(), typed);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

const TypedNameCase kTypedNames[] = {
    {"Existing", "film.swf", true},
    {"Missing", "nothing.swf", false},
};

INSTANTIATE_TEST_SUITE_P(Names, OpenDialogTypedName, ::testing::ValuesIn(kTypedNames),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
