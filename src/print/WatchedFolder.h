#pragma once

#include <QString>

#include <cstdio>

struct PrintOptions;

// tessavo-print --watch DIR: runs until SIGTERM or SIGINT, printing every
// data file that appears in DIR/SHEET/ (SHEET a sheet's number or name) on
// that sheet, as `tessavo-print SHEET --data FILE` with the run's output
// and options would print it.
//
// - A file counts once it is whole: moved into the folder, or unchanged for
//   two seconds. Hidden names (.*) and those of files being written
//   (*.tmp, *.part, *~) are left alone.
// - It is taken at once into DIR/SHEET/.tessavo-queue/ under its name with
//   the time it was taken (etikete_20261101-153012-345.csv), so that the
//   name is free for the next file, and printed by a program of its own
//   (this one again), which loads the catalogue for the job, read-only.
// - Printed, it moves to DIR/SHEET/done/; refused, to DIR/SHEET/failed/,
//   with a .txt of the same name beside it that holds what the command
//   said and its status. A .txt beside a printed file holds what the
//   command said besides (a stopped queue).
// - The journal DIR/.tessavo-print.journal records a job that is handed to
//   the printing system before it is handed, and its end after it printed,
//   so that a watcher stopped by a kill neither loses nor repeats one: at
//   the next start a job that was handed but not recorded as printed moves
//   to failed/ as one that may have printed, every other taken job is done
//   again, and one recorded as printed moves to done/.
// - One line on standard error for each job.
//
// Returns the exit status: 0 when stopped by a signal, else the status of
// what kept it from starting, said on err. The printer and the options are
// checked before (see PrintCommand).
int WatchFolder(const PrintOptions &options, std::FILE *err);

// The first argument of the program that prints a job of the folder: it
// asks its watcher before it hands the job to the printing system.
inline constexpr char WatchedJobArgument[] = "--watched-job";

// The job's side of that: tells the watcher that the job is about to be
// handed to the printing system and waits for its word; false when the
// watcher did not record it (or has gone), and the job must not print.
bool AskWatcherToPrint();
