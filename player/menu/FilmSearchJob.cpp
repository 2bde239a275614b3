/*
 * Runs SearchForFilms on a worker thread and turns its observer callbacks into queued calls that
 * emit the signals on the job's own thread. Each report carries the run number of its search, so
 * reports still queued from an older search are dropped. The worker's last report joins the thread
 * before finished is emitted.
 */
#include "player/menu/FilmSearchJob.h"

namespace player::menu {

FilmSearchJob::FilmSearchJob(QObject* parent) : QObject(parent) {}

FilmSearchJob::~FilmSearchJob() { stopThread(); }

template <class F>
void FilmSearchJob::post(int run, F report) {
  QMetaObject::invokeMethod(
      this,
      [this, run, report = std::move(report)] {
        if (run == run_) report();
      },
      Qt::QueuedConnection);
}

void FilmSearchJob::start(const QString& folder) {
  // Cancels and joins any earlier worker first, so a new thread never starts while the old one
  // still runs.
  stopThread();
  const int run = ++run_;
  cancelRequested_ = false;
  foldersRead_ = 0;
  countPosted_ = false;
  running_ = true;

  thread_ = std::thread([this, run, folder] {
    SearchObserver observer;
    observer.cancelled = [this] { return cancelRequested_.load(); };
    observer.folderSearched = [this, run](int folders) {
      foldersRead_ = folders;
      // At most one count waits in the queue; it reports the latest number.
      if (!countPosted_.exchange(true)) {
        post(run, [this] {
          countPosted_ = false;
          emit foldersSearched(foldersRead_.load());
        });
      }
    };
    observer.filmFound = [this, run](const FoundFilm& film) { post(run, [this, film] { emit filmFound(film); }); };
    const SearchEnd end = SearchForFilms(folder, observer);
    post(run, [this, end] {
      // The worker has posted its last report, so this join only waits for its thread to return.
      if (thread_.joinable()) thread_.join();
      running_ = false;
      emit foldersSearched(foldersRead_.load());
      emit finished(end == SearchEnd::Cancelled);
    });
  });
}

void FilmSearchJob::cancel() { cancelRequested_ = true; }

void FilmSearchJob::stopThread() {
  cancelRequested_ = true;
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

}  // namespace player::menu
