// content/deployment.yaml: what differs between one published build and another.
#pragma once

#include <map>

#include "platform/scene/asset.h"

namespace gloam {

struct Deployment : Asset {
    static const Deployment& Get();

    std::string titleId;
    // "https://host:port"; empty runs the back-end in process.
    std::string server;
    // In PEM, for a server whose certificate no public authority has signed.
    std::string certificate;
    // Web addresses by name.
    std::map<std::string, std::string> links;
    // Host names by region code.
    std::map<std::string, std::string> regionHosts;
};

}  // namespace gloam
