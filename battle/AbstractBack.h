/*
 * Battle background interface: update advances a frame, draw renders it.
 */
#pragma once

class AbstractBack {
public:
    virtual ~AbstractBack() = default;
    virtual bool update() = 0;
    virtual void draw() = 0;
};
