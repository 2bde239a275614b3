#pragma once
// The windows were laid out for a narrower font than this platform's usual one.
// These helpers make a control's font smaller (and condensed if need be) until
// its text fits the place it was given; a text that fits already is left alone.
class QAbstractButton;
class QLabel;

namespace player::info {

// A one-line label: the text fits the label's width.
void FitLabelText(QLabel* label);
// A label that wraps: the wrapped text fits the label's height.
void FitWrappedLabelText(QLabel* label);
// An option button or check box: the box and its caption fit its width.
void FitButtonText(QAbstractButton* button);

}  // namespace player::info
