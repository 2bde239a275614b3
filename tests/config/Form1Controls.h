/*
 * Gathers pointers to the configurator window's named child controls so window tests can drive
 * them and read their state back as FilmSettings. The constructor looks each control up once by
 * object name and type and throws if any lookup fails, so tests can use the pointers without null
 * checks. The pointers are owned by the window and are valid only while it exists.
 */
#pragma once
// The configurator's controls, found by name, for the window tests.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "config/ColorSwatch.h"
#include "config/FilmSettings.h"
#include "config/Form1.h"

namespace configtest {

struct Form1Controls {
  explicit Form1Controls(config::Form1& window)
      : Text1(window.findChild<QLineEdit*>("Text1")),
        Check1(window.findChild<QCheckBox*>("Check1")),
        Check2(window.findChild<QCheckBox*>("Check2")),
        Check3(window.findChild<QCheckBox*>("Check3")),
        Check4(window.findChild<QCheckBox*>("Check4")),
        Check5(window.findChild<QCheckBox*>("Check5")),
        Option1(window.findChild<QRadioButton*>("Option1")),
        Option2(window.findChild<QRadioButton*>("Option2")),
        Quality(window.findChild<QComboBox*>("Quality")),
        Picture1(window.findChild<config::ColorSwatch*>("Picture1")),
        Command1(window.findChild<QPushButton*>("Command1")),
        Command2(window.findChild<QPushButton*>("Command2")),
        Command3(window.findChild<QPushButton*>("Command3")) {
    // findChild gives nullptr for a missing name or a control of another type; throwing here stops
    // the test at construction.
    for (QObject* control : std::initializer_list<QObject*>{Text1, Check1, Check2, Check3, Check4, Check5, Option1,
                                                            Option2, Quality, Picture1, Command1, Command2, Command3})
      if (!control) throw std::runtime_error("a control of Form1 is missing");
  }

  // What the controls show, in the form of the settings they stand for.
  config::FilmSettings Shown() const {
    config::FilmSettings shown;
    shown.path = Text1->text().toStdString();
    shown.directory = Check1->isChecked();
    shown.playStartUp = Check2->isChecked();
    shown.repeat = Check3->isChecked();
    shown.menu = Check4->isChecked();
    shown.setQuality = Check5->isChecked();
    shown.quality = Quality->currentText().toStdString();
    // The window setting is read from Option2 alone; the check below fails the test when both
    // options or neither are checked.
    shown.fullscreen = Option2->isChecked();
    EXPECT_NE(Option1->isChecked(), Option2->isChecked()) << "exactly one window setting is selected";
    // The colour comes from the swatch's stored number, not from its painted palette.
    shown.color = Picture1->color();
    return shown;
  }

  QLineEdit* Text1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QCheckBox* Check5;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QComboBox* Quality;
  config::ColorSwatch* Picture1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
};

}  // namespace configtest
