/*
 * Only a first argument of exactly --trace counts; the writer captures the stream by reference, so
 * the stream must outlive it.
 */
#include "player/core/TraceSwitch.h"

namespace player {

TraceOutput TakeTraceSwitch(QStringList& arguments, std::ostream& stream) {
  if (arguments.isEmpty() || arguments.first() != QLatin1String("--trace")) return {};
  arguments.removeFirst();
  return [&stream](const QString& line) { stream << line.toStdString() << std::endl; };
}

}  // namespace player
