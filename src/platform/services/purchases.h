// In-app purchases. A desktop build has no store, so every product is unavailable and nothing can be bought.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gloam {

struct Product {
    std::string id;
    double price = 0;
    std::string currency;   // "EUR"
    std::string priceText;  // as the store would show it
    bool available = false;
};

// What a platform's store has to provide.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<Product> Find(const std::string& productId) const = 0;
    virtual void Buy(const std::string& productId) = 0;
    // The products that were paid for since the last call.
    virtual std::vector<std::string> TakeCompleted() = 0;
};

class Purchases {
public:
    static void UseStore(std::unique_ptr<Store> store);
    static bool HasStore();
    // Nothing for a product that the store does not know.
    static std::optional<Product> Find(const std::string& productId);
    // False when the product cannot be bought.
    static bool Buy(const std::string& productId);
    // The handler is told of each completed purchase once; purchases wait while there is none.
    static void OnCompleted(std::function<void(const std::string& productId)> handler);
};

}  // namespace gloam
