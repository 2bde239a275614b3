#pragma once
// A film search (FilmSearch.h) run on a thread of its own, reporting to the
// thread that started it through signals. Starting a new search, or
// destroying the job, cancels the search that runs and waits for its thread.
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "player/menu/FilmSearch.h"

namespace player::menu {

class FilmSearchJob : public QObject {
  Q_OBJECT

 public:
  explicit FilmSearchJob(QObject* parent = nullptr);
  ~FilmSearchJob() override;

  void start(const QString& folder);
  // Asks the search to end; `finished` reports it.
  void cancel();
  bool running() const { return running_; }

 signals:
  // The number of folders read so far; reports may be merged, the last one counts.
  void foldersSearched(int count);
  void filmFound(const player::menu::FoundFilm& film);
  void finished(bool cancelled);

 private:
  void stopThread();
  // Runs `report` on this object's thread, unless a newer search has started.
  template <class F>
  void post(int run, F report);

  std::thread thread_;
  std::atomic<bool> cancelRequested_{false};
  std::atomic<int> foldersRead_{0};
  std::atomic<bool> countPosted_{false};
  int run_ = 0;  // counts the searches started, so reports of old ones are dropped
  bool running_ = false;
};

}  // namespace player::menu
