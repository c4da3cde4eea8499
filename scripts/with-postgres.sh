#!/usr/bin/env bash
# Runs a command with a throw-away PostgreSQL 15 cluster on loopback and VN_TEST_PG_URL pointing
# at it; the cluster is stopped and removed afterwards. Without root or PostgreSQL the command
# just runs (the PostgreSQL tests then skip themselves).
set -uo pipefail
pgbin=/usr/lib/postgresql/15/bin
if [[ $(id -u) -ne 0 || ! -x "$pgbin/initdb" ]] || ! id postgres >/dev/null 2>&1; then
  exec "$@"
fi

dir=$(mktemp -d /tmp/vn-pg.XXXXXX)
chown postgres "$dir"
chmod 700 "$dir"
pg() { runuser -u postgres -- "$@"; }
cleanup() {
  pg "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT INT TERM

# A free port: ask the kernel for one, then hand it to the cluster.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()' 2>/dev/null ||
       echo $((20000 + RANDOM % 20000)))

if ! pg "$pgbin/initdb" -D "$dir/data" -A trust -U vn >"$dir/initdb.log" 2>&1; then
  echo "with-postgres: initdb failed; running without PostgreSQL" >&2
  cat "$dir/initdb.log" >&2
  "$@"
  exit $?
fi
if ! pg "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" \
      -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" -w start >/dev/null; then
  echo "with-postgres: the cluster did not start; running without PostgreSQL" >&2
  cat "$dir/server.log" >&2 || true
  "$@"
  exit $?
fi

export VN_TEST_PG_URL="postgresql://vn@127.0.0.1:$port/postgres"
"$@"
status=$?
exit $status
