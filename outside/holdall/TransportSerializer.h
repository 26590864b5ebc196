/*
 * Turns the serializer's fetch and send calls into exchanges on a shared transport, stamped with
 * the data type held in the base class. The outcome comes back as a bool, with the answer's
 * message left in m_error.
 */
#pragma once
// The serializer over a transport: each slot is one exchange. The transport
// is shared: one host connection may serve several tasks.
#include <memory>

#include "outside/holdall/ISyncTransport.h"
#include "outside/holdall/RopBasicTypes.h"

template <class T>
class TransportSerializer : public RopBasicTypes<T, std::string> {
public:
    explicit TransportSerializer(std::shared_ptr<ISyncTransport> transport) : m_transport(std::move(transport)) {}

    bool Fetch(std::list<std::string>& reply, const std::string& request) override;
    bool Send(const std::list<std::string>& strings) override;
    bool SendOne(const std::string& data) override { return Send(std::list<std::string>{data}); }

private:
    std::shared_ptr<ISyncTransport> m_transport;
};

// Names from the base need this-> here, because the base depends on T and is not searched for
// plain names.
template <class T>
bool TransportSerializer<T>::Fetch(std::list<std::string>& reply, const std::string& request)
{
    if (!m_transport) {
        this->m_error = "no sync server";
        return false;
    }
    SyncExchange exchange;
    exchange.download = true;
    exchange.type = this->m_dataType;
    exchange.strings.push_back(request);
    SyncAnswer answer = m_transport->Exchange(exchange);
    // Copied on success too, so an error from an earlier call does not linger.
    this->m_error = answer.message;
    if (!answer.ok)
        return false;
    // Reached only on success; a failed fetch leaves the caller's list as it was.
    reply = std::move(answer.strings);
    return true;
}

template <class T>
bool TransportSerializer<T>::Send(const std::list<std::string>& strings)
{
    if (!m_transport) {
        this->m_error = "no sync server";
        return false;
    }
    SyncExchange exchange;
    // The download flag is not set here, so Send relies on its default in SyncExchange.
    exchange.type = this->m_dataType;
    exchange.strings = strings;
    const SyncAnswer answer = m_transport->Exchange(exchange);
    this->m_error = answer.message;
    return answer.ok;
}
