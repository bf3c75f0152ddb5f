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
            callback(E{1, 1, i, -i, 0, 0, 7});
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
        EXPECT_EQ(received[static_cast<size_t>(i)], (E{1, 1, i, -i, 0, 0, 7}));
}
