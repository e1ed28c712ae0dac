#pragma once

// Gives T exactly one instance, made on the first call and kept until the
// program ends.
template <class T>
class Singleton {
public:
    static T& instance() {
        static T one;
        return one;
    }
    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
