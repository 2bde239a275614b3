#pragma once
// The --trace switch: `plyvanto --trace FILM` plays the film as usual and
// writes each line the film traces to standard error. It must come first; it
// is taken out of the arguments before they are joined into the command line,
// so the rest names the film (or /menu) as without it.
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

namespace player {

// Where a film's trace lines go; empty: nowhere.
using TraceOutput = std::function<void(const QString& line)>;

// Takes a leading "--trace" out of `arguments`. With it, the returned output
// writes each line, ended by a newline, to `stream`; without it, it is empty
// and the arguments stay as they are.
TraceOutput TakeTraceSwitch(QStringList& arguments, std::ostream& stream);

}  // namespace player
