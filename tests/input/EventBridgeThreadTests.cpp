#include "input/SLEventBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>

using E = SLZodivozuzEvent;

TEST(SLEventBridge, CallbackHandsEventsToTheMainThreadInOrder) {
    std::vector<E> received;
    bool onMain = true;
    const std::thread::id mainThread = std::this_thread::get_id();
    SLHIDCallback callback = SLEventBridge::makeCallback([&](const E& event) {
        onMain = onMain && std::this_thread::get_id() == mainThread;
        received.push_back(event);
    });
    std::thread input([&] {
        for (int32_t i = 0; i < 100; ++i)
            callback(E{1, 1, 0, 0, static_cast<uint8_t>(i % 3), 0, 7});
    });
    input.join();
    EXPECT_TRUE(received.empty()); // nothing runs on the calling thread
    QElapsedTimer guard;
    guard.start();
    while (received.size() < 100 && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 100u);
    EXPECT_TRUE(onMain);
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_EQ(received[static_cast<size_t>(i)], (E{1, 1, 0, 0, static_cast<uint8_t>(i % 3), 0, 7}));
}

// While the main thread is busy, movements that wait together arrive as one of their sum; a still
// event, a button and a state change stay events of their own, in order.
TEST(SLEventBridge, MovementsWaitingForABusyMainThreadArriveAsTheirSum) {
    std::vector<E> received;
    SLHIDCallback callback = SLEventBridge::makeCallback([&](const E& event) { received.push_back(event); });
    std::thread input([&] {
        for (int32_t i = 1; i <= 50; ++i)
            callback(E{1, 1, i, -1, 0, 0, 0});
        callback(E{1, 1, 0, 0, 0, 0, 0}); // still
        callback(E{1, 1, 3, 3, 0, 0, 0});
        callback(E{1, 1, 3, 3, 1, 0, 0}); // the hot button
        callback(E{1, 1, 3, 3, 0, 0, 0});
        callback(E{1, 1, 3, 3, 0, 0, 0});
        callback(E{1, 1, 3, 3, 0, 0, 57}); // a battery level
    });
    input.join();
    QElapsedTimer guard;
    guard.start();
    while (received.size() < 6 && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(received,
              (std::vector<E>{E{1, 1, 1275, -50, 0, 0, 0}, E{1, 1, 0, 0, 0, 0, 0}, E{1, 1, 3, 3, 0, 0, 0},
                              E{1, 1, 3, 3, 1, 0, 0}, E{1, 1, 6, 6, 0, 0, 0}, E{1, 1, 3, 3, 0, 0, 57}}));
}
