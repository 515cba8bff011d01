#pragma once
// What the C API's handles hold.
#include <QGuiApplication>
#include <memory>

#include "app/ekyc_module.h"
#include "ekyc_host.h"
#include "platform/host_channels.h"

struct ekyc_module {
    std::unique_ptr<QGuiApplication> ownApp;   // when the host had none
    std::unique_ptr<ekyc::EkycModule> module;
    ekyc_host_handler handler = nullptr;
    void *handlerData = nullptr;
    ekyc_view_closed_handler closedHandler = nullptr;
    void *closedHandlerData = nullptr;
};
