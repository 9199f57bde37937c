/*
 * Keeps the installed store, the completion handler and a queue of paid products in one system,
 * which the static calls reach through SystemOf. Buying only passes the request to the store;
 * BeginFrame later collects what was paid for and hands it to the handler, oldest first.
 */
#include "platform/services/purchases.h"

#include <deque>

#include "platform/scene/system.h"

namespace gloam {
namespace {

struct PurchaseSystem final : System {
    void BeginFrame() override {
        if (!store) return;
        for (std::string& product : store->TakeCompleted()) completed.push_back(std::move(product));
        // Tested anew each round, since a handler may clear itself; what is left then waits here.
        while (handler && !completed.empty()) {
            const std::string product = std::move(completed.front());
            completed.pop_front();
            // Runs a copy: the handler may call OnCompleted, which would otherwise replace the
            // function while it runs.
            std::function{handler}(product);
        }
    }

    std::unique_ptr<Store> store;
    std::function<void(const std::string&)> handler;
    std::deque<std::string> completed;
};

}  // namespace

REGISTER_SYSTEM(PurchaseSystem, SystemOrder::kServices);

void Purchases::UseStore(std::unique_ptr<Store> store) {
    SystemOf<PurchaseSystem>().store = std::move(store);
}

bool Purchases::HasStore() {
    return SystemOf<PurchaseSystem>().store != nullptr;
}

std::optional<Product> Purchases::Find(const std::string& productId) {
    return HasStore() ? SystemOf<PurchaseSystem>().store->Find(productId) : std::nullopt;
}

bool Purchases::Buy(const std::string& productId) {
    const std::optional<Product> product = Find(productId);
    if (!product || !product->available) return false;
    SystemOf<PurchaseSystem>().store->Buy(productId);
    return true;
}

void Purchases::OnCompleted(std::function<void(const std::string&)> handler) {
    SystemOf<PurchaseSystem>().handler = std::move(handler);
}

}  // namespace gloam
