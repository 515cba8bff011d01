#pragma once
#include <functional>
#include <memory>

namespace ekyc {

// `action` wrapped so that only its first call runs: an accepted reply and the host's "true" may
// both release the camera and leave the screen, and must do it once.
inline std::function<void()> callOnce(std::function<void()> action)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    return [pending] {
        if (!*pending) return;
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

} // namespace ekyc
