#pragma once

#include "core/Units.h"
#include "paint/LabelPainter.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Work that several threads share and one thread takes in order: pages
// drawn on every core and written one after another.
//
// Makes the units 0 to count - 1 on `threads` threads of their own and
// hands each to take on the calling thread, in order, once it and every
// unit before it are made. At most `ahead` units are made and not yet taken
// at once, so that what waits stays bounded. Each thread first makes its
// state with start and makes its units with make(state, unit); the state
// lives and dies on that thread. take returning false stops the run: no
// further unit is begun and the threads finish what they began. An
// exception from start, make or take stops the run too and comes out of
// this call once every thread has finished. Returns whether every unit
// was taken.
template <class State, class Result>
bool MakeInOrder(int count, int threads, int ahead, const std::function<State()> &start,
                 const std::function<Result(State &, int unit)> &make,
                 const std::function<bool(int unit, Result &&)> &take)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, Result> made;
    int next = 0;   // the first unit not begun
    int taken = 0;  // the units taken
    bool stop = false;
    std::exception_ptr failure;

    const auto work = [&] {
        try {
            State state = start();
            for (;;) {
                int unit = 0;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || next >= count || next - taken < ahead; });
                    if (stop || next >= count)
                        return;
                    unit = next++;
                }
                Result result = make(state, unit);
                {
                    const std::lock_guard lock(mutex);
                    made.emplace(unit, std::move(result));
                }
                changed.notify_all();
            }
        } catch (...) {
            {
                const std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);

    bool whole = true;
    for (int unit = 0; unit < count && whole; ++unit) {
        Result result;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stop || made.count(unit) > 0; });
            if (made.count(unit) == 0) {
                whole = false;  // a thread failed
                break;
            }
            auto found = made.find(unit);
            result = std::move(found->second);
            made.erase(found);
        }
        try {
            whole = take(unit, std::move(result));
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            whole = false;
        }
        {
            const std::lock_guard lock(mutex);
            ++taken;
        }
        changed.notify_all();
    }
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for (std::thread &thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return whole;
}

// The start of a thread that draws some of the pages: its copy of them,
// and few texts kept (see KeepFewTextFits).
inline std::function<TPages()> DrawingThreadPages(const TPages &pages)
{
    return [&pages] {
        KeepFewTextFits();
        return pages.Copy();
    };
}

// The pages with as many threads as may draw them as raster images of that
// resolution at once: no more than keep the images being drawn within a
// budget of memory (each as large as the first page in colour), so that a
// page of 1,200 dots an inch is drawn on one thread at a time, one of 300
// on many.
inline TPages RasterPages(const TPages &pages, double dpi)
{
    constexpr double Budget = 512.0 * 1024 * 1024;
    const TReport &first = pages.Page(0);
    const double dots =
        Units::ThousandthsToDots(first.PageWidth(), dpi) * Units::ThousandthsToDots(first.PageHeight(), dpi);
    TPages capped = pages;
    capped.Jobs = std::clamp(int(Budget / std::max(1.0, 4 * dots)), 1, pages.Jobs);
    return capped;
}

// What draw(pages, k) makes of each page, handed to take(k, result) in page
// order on this thread until it returns false: made on as many threads as
// the pages allow (TPages::DrawnOnThreads), each drawing from its own copy
// of them, with twice as many made ahead at most; else one after another
// on this thread. Returns whether every page was taken.
template <class Result>
bool ForEachPageInOrder(const TPages &pages, const std::function<Result(const TPages &, int k)> &draw,
                        const std::function<bool(int k, Result &&)> &take)
{
    if (!pages.DrawnOnThreads()) {
        for (int k = 0; k < pages.Count; ++k)
            if (!take(k, draw(pages, k)))
                return false;
        return true;
    }
    const int threads = std::min(pages.Jobs, pages.Count);
    return MakeInOrder<TPages, Result>(
        pages.Count, threads, 2 * threads, DrawingThreadPages(pages),
        [&draw](TPages &copy, int k) { return draw(copy, k); }, take);
}
