// What a seller earns from a price: the site keeps 1.5 % (rounded down) of each sale; a credit
// pays out as 0.02 dollars, from 2,500 credits on.

export interface EarningsEstimate {
  net: number;
  fee: number;
  monthly: number;
  dollarsPerSale: number;
  dollarsPerMonth: number;
  /** Months until the first payout, null when nothing sells. */
  monthsToPayout: number | null;
}

const FEE_PER_THOUSAND = 15;
const CENTS_PER_CREDIT = 2;
const PAYOUT_CREDITS = 2_500;

export function estimate_earnings(price: number, salesPerMonth: number): EarningsEstimate {
  const net = price - Math.floor((price * FEE_PER_THOUSAND) / 1000);
  const monthly = net * salesPerMonth;
  return {
    net,
    fee: price - net,
    monthly,
    dollarsPerSale: (net * CENTS_PER_CREDIT) / 100,
    dollarsPerMonth: (monthly * CENTS_PER_CREDIT) / 100,
    monthsToPayout: monthly > 0 ? Math.ceil(PAYOUT_CREDITS / monthly) : null,
  };
}
