// The app's presentation worker: one thread, jobs in the order they came, answers on the main
// thread, and a main thread that goes on while a job waits.
#include "presentation/SLPresentationThread.h"
#include "presentation/SLPresentationTicket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

// A worker's thread is never joined: like the app's, the workers here live for the process.
SLPresentationThread& newWorker() {
    return *new SLPresentationThread;
}

bool runEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(SLPresentationThread, JobsRunInTheirOrderOnOneThreadAndAnswersComeBackToTheMainThread) {
    SLPresentationThread& worker = newWorker();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::vector<int> answered;
    for (int job = 0; job < 50; ++job)
        worker.post([&, job] {
            ran.push_back(job);
            threads.push_back(std::this_thread::get_id());
            worker.answer([&, job] {
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                answered.push_back(job);
            });
        });
    ASSERT_TRUE(runEventsUntil([&] { return answered.size() == 50; }));
    std::vector<int> inOrder(50);
    for (int i = 0; i < 50; ++i)
        inOrder[i] = i;
    EXPECT_EQ(ran, inOrder);
    EXPECT_EQ(answered, inOrder);
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_EQ(std::count(threads.begin(), threads.end(), threads.front()), 50);
}

// A job that waits (a program that does not answer) holds the jobs after it, never the caller;
// runAndWait from a job on the worker runs at once instead of waiting for itself.
TEST(SLPresentationThread, AWaitingJobHoldsOnlyTheJobsAfterIt) {
    SLPresentationThread& worker = newWorker();
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    std::atomic<int> after{0};
    worker.post([answered] { answered.wait(); });
    worker.post([&] { worker.runAndWait([&] { ++after; }); });
    QCoreApplication::processEvents();
    EXPECT_EQ(after, 0) << "ran before the waiting job";
    answer.set_value();
    worker.runAndWait([] {});
    EXPECT_EQ(after, 1);
}

// A ticket's answer counts only while nothing newer was asked and the ticket lives.
TEST(SLPresentationTicket, OnlyTheLatestAnswerOfALiveTicketIsActedOn) {
    SLPresentationThread& worker = newWorker();
    SLScopedPresentationWorker installed(worker);
    std::vector<int> acted;
    auto ticket = std::make_unique<SLPresentationTicket>();
    for (int press = 1; press <= 3; ++press)
        ticket->ask<int>([press] { return press; }, [&](int press) { acted.push_back(press); });
    worker.runAndWait([] {});
    ASSERT_TRUE(runEventsUntil([&] { return !acted.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(acted, std::vector<int>{3});

    ticket->ask<int>([] { return 4; }, [&](int press) { acted.push_back(press); });
    ticket.reset();
    worker.runAndWait([] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(acted, std::vector<int>{3}) << "the ticket was gone";
}
