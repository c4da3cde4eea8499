/*
 * Builds a server's services around one ServiceContext and owns both. The context is moved in
 * first, then each service is constructed on it; gameInfo is also given content and board.
 */
#pragma once
// The services of one server, sharing one context. Not copyable: the services refer to ctx.
#include "server/service/AccountService.h"
#include "server/service/BoardService.h"
#include "server/service/ContentService.h"
#include "server/service/ContestService.h"
#include "server/service/GameInfoService.h"
#include "server/service/ItemService.h"
#include "server/service/RoomService.h"
#include "server/service/PortalService.h"
#include "server/service/RewardService.h"
#include "server/service/ServiceContext.h"
#include "server/service/UpkeepService.h"

namespace srv {

struct Services {
    explicit Services(ServiceContext c)
        : ctx(std::move(c)), accounts(ctx), rewards(ctx), portal(ctx), content(ctx), board(ctx),
          gameInfo(ctx, content, board), room(ctx), items(ctx), contests(ctx), upkeep(ctx) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Members are constructed in the order they are declared, so ctx has to stay first, and
    // content and board before gameInfo.
    ServiceContext ctx;
    AccountService accounts;
    RewardService rewards;
    PortalService portal;
    ContentService content;
    BoardService board;
    GameInfoService gameInfo;
    RoomService room;
    ItemService items;
    ContestService contests;
    UpkeepService upkeep;
};

} // namespace srv
