#pragma once

namespace platform {

class random_source {
public:
    virtual ~random_source() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

}  // namespace platform
