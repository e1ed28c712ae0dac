// Holds the game at 60 frames per second against a sliding window of the last
// frames' time stamps, and measures the rate shown in the corner.
#pragma once

class FrameRateKeeper {
public:
    static constexpr int WindowSize = 120;

    // The last time stamps (GetMillisecondCount readings), oldest first: a
    // fixed ring, so that the frame loop never allocates.
    struct StampList {
        int stamp[WindowSize + 1];
        int first;
        int count;

        int size() const { return count; }
        int front() const { return stamp[first]; }
        int back() const { return stamp[(first + count - 1) % (WindowSize + 1)]; }
        void pushBack(int value) {
            stamp[(first + count) % (WindowSize + 1)] = value;
            ++count;
        }
        void popFront() {
            first = (first + 1) % (WindowSize + 1);
            --count;
        }
    };

    StampList timeStamps;
    float fps;
    int callCounter;

    FrameRateKeeper();

    // Once at the end of every frame: waits for the frame's time, records it,
    // and every 60 calls measures the rate.
    void update();
};
